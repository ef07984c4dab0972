// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtv/observing/sun.h"

#include <cmath>

#include "base/civil_time.h"
#include "tailib/solar.h"

namespace qtv::observing {

double sun_elevation_deg(const Frame& frame) {
  using bunlib::RAD;
  const bunlib::ClockTime jst = frame.clock_time();
  // JST is UT + 9 h; the theory takes hours past 0h UT of the date, any sign.
  const bunlib::ClockTime ut{jst.year,   jst.month, jst.day, jst.hour - qtv::base::kJstOffsetHours,
                             jst.minute, jst.second};
  const tailib::SolarPosition sun = tailib::solar_position(0.0, ut);
  const double x = sun.position.x, y = sun.position.y, z = sun.position.z;
  const double ra = std::atan2(y, x);
  const double dec = std::atan2(z, std::sqrt(x * x + y * y));
  const double hour_angle = frame.local_sidereal_hours * 15.0 * RAD - ra;
  const double latitude = frame.day.site.latitude_deg * RAD;
  const double sin_elevation = std::sin(latitude) * std::sin(dec) +
                               std::cos(latitude) * std::cos(dec) * std::cos(hour_angle);
  return std::asin(std::fmax(-1.0, std::fmin(1.0, sin_elevation))) / RAD;
}

}  // namespace qtv::observing
