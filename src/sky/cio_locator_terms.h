// SPDX-License-Identifier: GPL-3.0-or-later
// Data: the series for s + XY/2 of the IAU 2006 precession with the IAU
// 2000A_R06 nutation, from the IERS Conventions (2010), IERS Technical Note
// 36, chapter 5, Table 5.2d (tab5.2d.txt of the Conventions' electronic
// tables; published by the IERS for general use). Coefficients in
// microarcseconds, unchanged from the table.
//
// Truncated here: the polynomial part whole, and of the periodic part every
// term with an amplitude of 0.3 microarcsecond or more (16 of the 33 terms
// of order t^0, the 3 of order t^1, 13 of the 25 of order t^2, 2 of the 4 of
// order t^3, none of order t^4). The terms left out, all luni-solar except
// two planetary terms of t^0, sum in amplitude to 2.94 + 2.34 t^2 +
// 0.48 |t|^3 + 0.26 t^4 microarcseconds: at most 6.1 microarcseconds
// (0.006 mas) of s, and so of sidereal time, over 1900-2100 (|t| <= 1).
// Only the Delaunay arguments l, l', F, D and Omega remain.
//
// Per row: multipliers of l, l', F, D, Omega; the sine and cosine
// coefficients. Internal to qtv_modern_sky (included by sky/modern_sky.cpp).
#pragma once

namespace qtv::sky::detail {

// 94.0 + 3808.65 t - 122.68 t^2 - 72574.11 t^3 + 27.98 t^4 + 15.62 t^5
inline constexpr double kCioPolynomial[] = {94.0, 3808.65, -122.68, -72574.11, 27.98, 15.62};

struct CioTerm {
  int l, lp, f, d, om;
  double sin_coefficient, cos_coefficient;
};

inline constexpr CioTerm kCioT0[] = {
    {0, 0, 0, 0, 1, -2640.73, 0.39},  //
    {0, 0, 0, 0, 2, -63.53, 0.02},    //
    {0, 0, 2, -2, 3, -11.75, -0.01},  //
    {0, 0, 2, -2, 1, -11.21, -0.01},  //
    {0, 0, 2, -2, 2, 4.57, 0.00},     //
    {0, 0, 2, 0, 3, -2.02, 0.00},     //
    {0, 0, 2, 0, 1, -1.98, 0.00},     //
    {0, 0, 0, 0, 3, 1.72, 0.00},      //
    {0, 1, 0, 0, 1, 1.41, 0.01},      //
    {0, 1, 0, 0, -1, 1.26, 0.01},     //
    {1, 0, 0, 0, -1, 0.63, 0.00},     //
    {1, 0, 0, 0, 1, 0.63, 0.00},      //
    {0, 1, 2, -2, 3, -0.46, 0.00},    //
    {0, 1, 2, -2, 1, -0.45, 0.00},    //
    {0, 0, 4, -4, 4, -0.36, 0.00},    //
    {0, 0, 2, 0, 0, -0.32, 0.00},     //
};

inline constexpr CioTerm kCioT1[] = {
    {0, 0, 0, 0, 2, -0.07, 3.57},  //
    {0, 0, 0, 0, 1, 1.73, -0.03},  //
    {0, 0, 2, -2, 3, 0.00, 0.48},  //
};

inline constexpr CioTerm kCioT2[] = {
    {0, 0, 0, 0, 1, 743.52, -0.17},  //
    {0, 0, 2, -2, 2, 56.91, 0.06},   //
    {0, 0, 2, 0, 2, 9.84, -0.01},    //
    {0, 0, 0, 0, 2, -8.85, 0.01},    //
    {0, 1, 0, 0, 0, -6.38, -0.05},   //
    {1, 0, 0, 0, 0, -3.07, 0.00},    //
    {0, 1, 2, -2, 2, 2.23, 0.00},    //
    {0, 0, 2, 0, 1, 1.67, 0.00},     //
    {1, 0, 2, 0, 2, 1.30, 0.00},     //
    {0, 1, -2, 2, -2, 0.93, 0.00},   //
    {1, 0, 0, -2, 0, 0.68, 0.00},    //
    {0, 0, 2, -2, 1, -0.55, 0.00},   //
    {1, 0, -2, 0, -2, 0.53, 0.00},   //
};

inline constexpr CioTerm kCioT3[] = {
    {0, 0, 0, 0, 1, 0.30, -23.42},   //
    {0, 0, 2, -2, 2, -0.03, -1.46},  //
};

}  // namespace qtv::sky::detail
