// SPDX-License-Identifier: GPL-3.0-or-later
// Annual aberration with the Sun's longitude taken from the solar theory.
#pragma once

#include "bunlib/common.h"

namespace bunlib {

// sign +1 takes a true place of date (vector v) to the apparent place, -1
// takes it back. The Sun's longitude is that of the solar theory for the
// UT clock time t, frame 0. The result is not normalised.
Vec3 aberrate_vector(int sign, const ClockTime& t, Vec3 v);

// The same for a right ascension and declination in degrees; the returned
// right ascension lies in [0, 360).
RaDec aberrate_radec(int sign, const ClockTime& t, RaDec p);

}  // namespace bunlib
