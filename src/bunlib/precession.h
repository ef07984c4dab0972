// SPDX-License-Identifier: GPL-3.0-or-later
// Precession between the mean equators and equinoxes of two epochs with
// Newcomb's angles zeta0, z and theta.
#pragma once

#include "bunlib/common.h"

namespace bunlib {

// Carries the direction v from the mean equator and equinox of from_epoch to
// those of to_epoch. Epochs are decimal years; their difference / 100 counts
// as centuries, and T0 counts centuries from 1900. Swapping the epochs gives
// the reverse reduction (to about 0.003 arc seconds over a century).
Vec3 precess_vector(double from_epoch, double to_epoch, Vec3 v);

// The same for a right ascension and declination in degrees; the returned
// right ascension lies in [0, 360).
RaDec precess_radec(double from_epoch, double to_epoch, RaDec p);

}  // namespace bunlib
