// SPDX-License-Identifier: GPL-3.0-or-later
// The Earth's main magnetic field by the World Magnetic Model 2025 (NOAA
// NCEI and the British Geological Survey): the field's elements at a place
// on the WGS-84 ellipsoid and a decimal year, above all the magnetic
// declination that turns a compass heading into one from true north.
//
// Source: NOAA's technical report of WMM2025 (the synthesis), its
// coefficients in data/geomagnetism/. Units: nT, degrees, decimal years.
// Range: made for 2025.0-2030.0 (below). Accuracy: this synthesis equals
// NOAA's test values within their printed digits (0.005 degrees, 0.05 nT;
// tests/geomagnetism); the model itself leaves out the crust's local
// fields and magnetic storms, so a real compass can differ by more.
// Pure: no input or output, no state.
#pragma once

#include "base/place.h"

namespace qtv::geomagnetism {

// The model's epoch and the end of the five years it is made for. Outside
// them the field is still computed (the secular variation carried on), but
// NOAA gives it no accuracy.
inline constexpr double kWmm2025Epoch = 2025.0;
inline constexpr double kWmm2025ValidUntil = 2030.0;

// The field's elements in the place's north-east-down frame.
struct MagneticField {
  double north_nt = 0.0;         // X
  double east_nt = 0.0;          // Y
  double down_nt = 0.0;          // Z
  double horizontal_nt = 0.0;    // H
  double total_nt = 0.0;         // F
  double declination_deg = 0.0;  // D: magnetic north east of true north, positive
  double inclination_deg = 0.0;  // I: the dip below the horizontal, positive downward
};

// The field at a place and a decimal year (2027.5 is the middle of 2027).
// Within a few metres of a geographic pole, where the east direction is
// undefined, the place is taken a little off the pole.
// The place is the base's (geodetic on WGS-84, height in metres).
[[nodiscard]] MagneticField wmm2025_field(const qtv::base::Place& place, double decimal_year);

// Whether the model is made for the decimal year: 2025.0 to 2030.0.
[[nodiscard]] bool within_wmm2025(double decimal_year);

// The decimal year of an instant given as a Julian Date (UTC): the year
// plus the fraction of its days gone, so that 2028-07-04 0h is
// 2028 + 185/366.
[[nodiscard]] double decimal_year_of_julian_date(double julian_date);

}  // namespace qtv::geomagnetism
