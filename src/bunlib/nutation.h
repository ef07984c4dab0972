// SPDX-License-Identifier: GPL-3.0-or-later
// Nutation in longitude and obliquity from the leading terms of Woolard's
// series (seven in longitude, four in obliquity), applied as a first-order
// rotation about the mean obliquity of date.
#pragma once

#include "bunlib/common.h"

namespace bunlib {

// Nutation angles, arc seconds.
struct NutationAngles {
  double dpsi, deps;
};

// Delta psi and delta epsilon for the clock time t (read as UT; no delta T
// is added), before any sign is applied.
NutationAngles nutation_angles(const ClockTime& t);

// sign +1 takes v from the mean to the true equator and equinox of date,
// -1 takes it back (the transpose of the first-order rotation). The result
// is not normalised.
Vec3 nutate_vector(int sign, const ClockTime& t, Vec3 v);

// The same for a right ascension and declination in degrees; the returned
// right ascension lies in [0, 360).
RaDec nutate_radec(int sign, const ClockTime& t, RaDec p);

}  // namespace bunlib
