// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/mean_sidereal_time.h"

#include <cmath>
#include <numbers>

namespace qtv::base {

double greenwich_mean_sidereal_time_1982(double jd_ut1) {
  constexpr double kTwoPi = 2.0 * std::numbers::pi;
  constexpr double kDegToRad = std::numbers::pi / 180.0;
  const double tut1 = (jd_ut1 - 2451545.0) / 36525.0;
  // Seconds of time: the 1982 polynomial with 876600 h of the day's turns.
  double temp = -6.2e-6 * tut1 * tut1 * tut1 + 0.093104 * tut1 * tut1 +
                (876600.0 * 3600 + 8640184.812866) * tut1 + 67310.54841;
  temp = std::fmod(temp * kDegToRad / 240.0, kTwoPi);
  if (temp < 0.0) temp += kTwoPi;
  return temp;
}

}  // namespace qtv::base
