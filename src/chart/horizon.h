// SPDX-License-Identifier: GPL-3.0-or-later
// Where the horizon stands among the stars for a site at a JST time, from
// qtv's own apparent-place chain and sidereal time, so that the chart agrees
// with qtv's numbers (no refraction, as in qtv).
#pragma once

#include <cstdint>
#include <vector>

#include "chart/projection.h"

namespace chart {

struct SiteTime {
  double longitude = 0.0, latitude = 0.0;         // degrees, east and north positive
  std::int32_t year = 0, month = 0, day = 0;      // JST date
  double hour = 0.0, minute = 0.0, second = 0.0;  // JST clock; hours of 24 and more go on
};

// The J2000 mean place of the direction (azimuth from east toward north,
// elevation), degrees.
SkyPoint place_of_direction(const SiteTime& at, double azimuth_deg, double elevation_deg);

// The elevation of a J2000 mean place, degrees.
double elevation_of(const SiteTime& at, SkyPoint place);

// The horizon as a closed ring of places, one every step_deg of azimuth.
std::vector<SkyPoint> horizon_ring(const SiteTime& at, double step_deg);

}  // namespace chart
