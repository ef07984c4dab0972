// SPDX-License-Identifier: GPL-3.0-or-later
// Greenwich mean sidereal time, IAU 1982 (Aoki et al. 1982, A&A 105, 359;
// the expression of the Explanatory Supplement, 1992, eq. 2.24-1), as a
// function of UT1 alone.
//
// Where it serves: the element sets of SGP4 are given in the TEME frame,
// whose x axis is the mean equinox of date in the sense of this formula, so
// a TEME position is turned Earth-fixed by exactly this angle (Vallado et
// al. 2006, AIAA 2006-6753). The night, the Moon and the planets take the
// modern sky model's apparent sidereal time instead (sky/modern_sky.h).
//
// Units: the Julian Date in UT1 (UTC may stand for it within 0.9 s); the
// angle in radians, [0, 2 pi). Accuracy: the formula's own, within about
// 0.1 s of time of IAU 2006 mean sidereal time over 1900-2100 (held to
// ERFA's eraGmst82 in the tests to 1e-12 rad).
#pragma once

namespace qtv::base {

double greenwich_mean_sidereal_time_1982(double jd_ut1);

}  // namespace qtv::base
