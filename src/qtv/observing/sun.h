// SPDX-License-Identifier: GPL-3.0-or-later
// The Sun's elevation at a frame's site and instant: whether the sky is
// dark enough to observe (front ends warn when the Sun is up).
//
// The Sun's apparent place of date from tailib's solar theory (tailib/
// solar.h, within about 3" of ERFA from 1950 to 2050), taken at the
// frame's instant in UT (JST - 9 h); its hour angle from the frame's local
// mean sidereal time (the equation of the equinoxes, at most about 1.2 s of
// time, is left out); elevation above the astronomical horizon, geocentric
// (the 8.8" of solar parallax left out), no refraction. Accuracy about
// 0.01 degree: ample for telling day from night, not for rise times to the
// second.
#pragma once

#include "qtv/observing/frame.h"

namespace qtv::observing {

// Degrees, -90 to 90; positive when the Sun's centre is above the horizon.
double sun_elevation_deg(const Frame& frame);

}  // namespace qtv::observing
