// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtv/observing/sky_of_date.h"

#include <cmath>

#include "sky/modern_sky.h"
#include "tailib/solar.h"

namespace qtv::observing {

namespace {

using bunlib::RAD;

}  // namespace

Vec3 multiply(const Matrix3& m, Vec3 v) {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
          m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Vec3 multiply_transposed(const Matrix3& m, Vec3 v) {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z,
          m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

double julian_date(int year, int month, int day, double hours) {
  // Meeus, Astronomical Algorithms, ch. 7, Gregorian calendar.
  int y = year, m = month;
  if (m <= 2) {
    y -= 1;
    m += 12;
  }
  const int a = static_cast<int>(std::floor(y / 100.0));
  const int b = 2 - a + static_cast<int>(std::floor(a / 4.0));
  return std::floor(365.25 * (y + 4716)) + std::floor(30.6001 * (m + 1)) + day + b - 1524.5 +
         hours / 24.0;
}

CalendarTime calendar_of(double jd) {
  const double shifted = jd + 0.5;
  const double z = std::floor(shifted);
  const double f = shifted - z;
  const double alpha = std::floor((z - 1867216.25) / 36524.25);
  const double a = z + 1.0 + alpha - std::floor(alpha / 4.0);
  const double b = a + 1524.0;
  const double c = std::floor((b - 122.1) / 365.25);
  const double d = std::floor(365.25 * c);
  const double e = std::floor((b - d) / 30.6001);
  const int day = static_cast<int>(b - d - std::floor(30.6001 * e));
  const int month = static_cast<int>(e < 14.0 ? e - 1.0 : e - 13.0);
  const int year = static_cast<int>(month > 2 ? c - 4716.0 : c - 4715.0);
  return {year, month, day, f * 24.0};
}

double tt_minus_utc_seconds(double jd_utc) {
  const CalendarTime c = calendar_of(jd_utc);
  return tailib::delta_t_of_date(c.year, c.month, c.day + c.hours / 24.0);
}

SkyOfDate sky_of_date(double jd_utc) {
  SkyOfDate sky;
  sky.jd_utc = jd_utc;
  sky.jd_tt = jd_utc + tt_minus_utc_seconds(jd_utc) / 86400.0;
  // The modern sky model (sky/modern_sky.h), UT1 taken as UTC (within
  // 0.9 s): IAU 2006 precession, IAU 2000B nutation, IAU 2006 sidereal time.
  const qtv::sky::EarthOrientation earth = qtv::sky::earth_orientation(jd_utc, sky.jd_tt);
  sky.j2000_to_mean = earth.bias_precession;
  sky.j2000_to_true = earth.npb;
  sky.obliquity_mean_deg = earth.precession.eps_a / RAD;
  sky.obliquity_true_deg = (earth.precession.eps_a + earth.nutation.deps) / RAD;
  sky.nutation_lon_deg = earth.nutation.dpsi / RAD;
  sky.gast_deg = earth.gast / RAD;
  return sky;
}

Vec3 site_position_of_date(const SkyOfDate& sky, const ObserverSite& site) {
  constexpr double a = 6378.137;
  constexpr double f = 1.0 / 298.257223563;
  constexpr double e2 = f * (2.0 - f);
  const double phi = site.latitude_deg * RAD;
  const double n = a / std::sqrt(1.0 - e2 * std::sin(phi) * std::sin(phi));
  const double h = site.height_m / 1000.0;
  const double rho_xy = (n + h) * std::cos(phi);
  const double zz = (n * (1.0 - e2) + h) * std::sin(phi);
  const double lst = (sky.gast_deg + site.longitude_deg) * RAD;
  return {rho_xy * std::cos(lst), rho_xy * std::sin(lst), zz};
}

AltAz horizontal(const SkyOfDate& sky, const ObserverSite& site, Vec3 d) {
  const double r = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  const double ra = std::atan2(d.y, d.x);
  const double dec = std::asin(d.z / r);
  const double h = (sky.gast_deg + site.longitude_deg) * RAD - ra;
  const double phi = site.latitude_deg * RAD;
  const double up = std::sin(phi) * std::sin(dec) + std::cos(phi) * std::cos(dec) * std::cos(h);
  const double east = -std::cos(dec) * std::sin(h);
  const double north = std::sin(dec) * std::cos(phi) - std::cos(dec) * std::cos(h) * std::sin(phi);
  return {std::atan2(up, std::hypot(east, north)) / RAD, std::atan2(north, east) / RAD};
}

Vec3 j2000_radec_to_true(const SkyOfDate& sky, double ra_deg, double dec_deg) {
  return multiply(sky.j2000_to_true, bunlib::radec_to_vector(ra_deg, dec_deg));
}

double separation_deg(Vec3 a, Vec3 b) {
  const Vec3 c{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  const double s = std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z);
  const double d = a.x * b.x + a.y * b.y + a.z * b.z;
  return std::atan2(s, d) / RAD;
}

}  // namespace qtv::observing
