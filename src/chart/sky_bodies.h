// SPDX-License-Identifier: GPL-3.0-or-later
// What the sky holds at a known site and time, for the star chart: the
// Moon with its phase, the planets Mercury to Saturn, the radiants of the
// showers active on the date (labelled crosses), and on request a grid of
// elevation and azimuth. Places from the observing floor (qtv_night),
// carried to J2000 as the chart's stars are.
#pragma once

#include <vector>

#include "chart/drawing.h"
#include "chart/horizon.h"
#include "chart/projection.h"

namespace chart {

// The UTC Julian Date of a site and JST time.
double jd_utc_of(const SiteTime& at);

// A body's J2000 place and what the chart says of it.
struct SkyBody {
  std::string name;  // "Moon", "Jupiter", "GEM"
  SkyPoint place;
  double radius_deg = 0.0;             // the Moon's apparent radius
  double phase_angle_deg = 0.0;        // the Moon: 0 full, 180 new
  double bright_limb_angle_deg = 0.0;  // the Moon: from north through east
};

// The Moon (topocentric), the planets, and the active radiants for the date.
SkyBody moon_body(const SiteTime& at);
std::vector<SkyBody> planet_bodies(const SiteTime& at);
std::vector<SkyBody> radiant_bodies(const SiteTime& at);

// Adds them to the drawing's inside list (cut to the plot). Moon: a dark
// disc (Circle, id "moon") with its lit part (Path, css "moon-lit");
// planets: dots (css "planet"); radiants: crosses (css "radiant").
void add_sky_bodies(Drawing& d, const Stereographic& projection, const SiteTime& at);

// Lines of equal elevation (every 15 degrees) and azimuth (every 30), css
// "altaz-grid".
void add_altaz_grid(Drawing& d, const Stereographic& projection, const SiteTime& at);

}  // namespace chart
