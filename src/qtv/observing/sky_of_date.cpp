// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtv/observing/sky_of_date.h"

#include <cmath>

#include "base/wgs84.h"
#include "tailib/solar.h"

namespace qtv::observing {

namespace {

using bunlib::RAD;

constexpr double kJ2000 = 2451545.0;
constexpr double kArcsec = RAD / 3600.0;

using qtv::base::product;
using qtv::base::rot_x;
using qtv::base::rot_y;
using qtv::base::rot_z;

double reduce_360(double deg) {
  const double r = std::fmod(deg, 360.0);
  return r < 0.0 ? r + 360.0 : r;
}

}  // namespace

double tt_minus_utc_seconds(double jd_utc) {
  const CalendarTime c = calendar_of(jd_utc);
  return tailib::delta_t_of_date(c.year, c.month, c.day + c.hours / 24.0);
}

SkyOfDate sky_of_date(double jd_utc) {
  SkyOfDate sky;
  sky.jd_utc = jd_utc;
  sky.jd_tt = jd_utc + tt_minus_utc_seconds(jd_utc) / 86400.0;
  const double t = (sky.jd_tt - kJ2000) / 36525.0;

  // IAU 1976 precession angles, arc seconds.
  const double zeta = (2306.2181 + (0.30188 + 0.017998 * t) * t) * t;
  const double z = (2306.2181 + (1.09468 + 0.018203 * t) * t) * t;
  const double theta = (2004.3109 - (0.42665 + 0.041833 * t) * t) * t;
  const Matrix3 precession =
      product(rot_z(-z * kArcsec), product(rot_y(theta * kArcsec), rot_z(-zeta * kArcsec)));

  // Mean obliquity (IAU 1980) and the nutation's largest terms.
  const double eps0 = 84381.448 + (-46.8150 + (-0.00059 + 0.001813 * t) * t) * t;
  const double omega = (125.04452 - 1934.136261 * t) * RAD;
  const double l_sun = (280.4665 + 36000.7698 * t) * RAD;
  const double l_moon = (218.3165 + 481267.8813 * t) * RAD;
  const double dpsi = -17.20 * std::sin(omega) - 1.32 * std::sin(2.0 * l_sun) -
                      0.23 * std::sin(2.0 * l_moon) + 0.21 * std::sin(2.0 * omega);
  const double deps = 9.20 * std::cos(omega) + 0.57 * std::cos(2.0 * l_sun) +
                      0.10 * std::cos(2.0 * l_moon) - 0.09 * std::cos(2.0 * omega);
  const double eps = eps0 + deps;
  const Matrix3 nutation =
      product(rot_x(-eps * kArcsec), product(rot_z(-dpsi * kArcsec), rot_x(eps0 * kArcsec)));
  sky.j2000_to_mean = precession;
  sky.j2000_to_true = product(nutation, precession);
  sky.obliquity_mean_deg = eps0 / 3600.0;
  sky.obliquity_true_deg = eps / 3600.0;
  sky.nutation_lon_deg = dpsi / 3600.0;

  // IAU 1982 mean sidereal time, UT taken as UTC, and the equation of the
  // equinoxes.
  const double du = jd_utc - kJ2000;
  const double tu = du / 36525.0;
  const double gmst =
      280.46061837 + 360.98564736629 * du + 0.000387933 * tu * tu - tu * tu * tu / 38710000.0;
  sky.gast_deg = reduce_360(gmst + sky.nutation_lon_deg * std::cos(eps * kArcsec));
  return sky;
}

Vec3 site_position_of_date(const SkyOfDate& sky, const ObserverSite& site) {
  // The Earth-fixed place turned by the apparent sidereal time: axes turned
  // back by it carry the Greenwich meridian to the true equinox.
  return qtv::base::rotate_axes_z(qtv::base::place_to_earth_fixed(site), -sky.gast_deg * RAD);
}

AltAz horizontal(const SkyOfDate& sky, const ObserverSite& site, Vec3 d) {
  const double r = qtv::base::length(d);
  const double ra = std::atan2(d.y, d.x);
  const double dec = std::asin(d.z / r);
  const double h = (sky.gast_deg + site.longitude_deg) * RAD - ra;
  const double phi = site.latitude_deg * RAD;
  const double up = std::sin(phi) * std::sin(dec) + std::cos(phi) * std::cos(dec) * std::cos(h);
  const double east = -std::cos(dec) * std::sin(h);
  const double north = std::sin(dec) * std::cos(phi) - std::cos(dec) * std::cos(h) * std::sin(phi);
  const qtv::base::AzEl seen = qtv::base::az_el_of_local({east, north, up});
  return {seen.el_deg, seen.az_from_east_deg};
}

Vec3 j2000_radec_to_true(const SkyOfDate& sky, double ra_deg, double dec_deg) {
  return multiply(sky.j2000_to_true, bunlib::radec_to_vector(ra_deg, dec_deg));
}

double separation_deg(Vec3 a, Vec3 b) { return qtv::base::separation(a, b) / RAD; }

}  // namespace qtv::observing
