// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtv/observing/planets.h"

#include <cmath>

#include "qtv/observing/moon.h"

namespace qtv::observing {

namespace {

using bunlib::RAD;

constexpr double kJ2000 = 2451545.0;
constexpr double kObliquityJ2000 = 23.43928;
constexpr double kLightAuPerDay = 173.1446327;
constexpr double kEarthMoonMassRatio = 81.30056;

// Mean elements at J2000 and their rates per Julian century: semi-major
// axis (AU), eccentricity, inclination, mean longitude, longitude of
// perihelion, longitude of the ascending node (degrees).
struct LinearElements {
  double a, da, e, de, i, di, l, dl, peri, dperi, node, dnode;
};

// Standish, table 1 (mean ecliptic and equinox of J2000, 1800-2050).
constexpr LinearElements kMercury{0.38709927,  0.00000037,  0.20563593,   0.00001906,
                                  7.00497902,  -0.00594749, 252.25032350, 149472.67411175,
                                  77.45779628, 0.16047689,  48.33076593,  -0.12534081};
constexpr LinearElements kVenus{0.72333566,   0.00000390,  0.00677672,   -0.00004107,
                                3.39467605,   -0.00078890, 181.97909950, 58517.81538729,
                                131.60246718, 0.00268329,  76.67984255,  -0.27769418};
constexpr LinearElements kEarthMoon{1.00000261,   0.00000562,  0.01671123,   -0.00004392,
                                    -0.00001531,  -0.01294668, 100.46457166, 35999.37244981,
                                    102.93768193, 0.32327364,  0.0,          0.0};
constexpr LinearElements kMars{1.52371034,   0.00001847,  0.09339410,  0.00007882,
                               1.84969142,   -0.00813131, -4.55343205, 19140.30268499,
                               -23.94362959, 0.44441088,  49.55953891, -0.29257343};

double reduce_360(double deg) {
  const double r = std::fmod(deg, 360.0);
  return r < 0.0 ? r + 360.0 : r;
}

double eccentric_anomaly(double mean_anomaly_rad, double e) {
  double ea = mean_anomaly_rad + e * std::sin(mean_anomaly_rad);
  for (int k = 0; k < 30; ++k) {
    const double delta = (ea - e * std::sin(ea) - mean_anomaly_rad) / (1.0 - e * std::cos(ea));
    ea -= delta;
    if (std::fabs(delta) < 1e-14) break;
  }
  return ea;
}

// Heliocentric ecliptic position of an orbit given its elements (angles in
// degrees; ascending node, argument of perihelion, inclination, mean anomaly).
Vec3 orbit_position(double a, double e, double i_deg, double node_deg, double arg_peri_deg,
                    double mean_anomaly_deg) {
  const double ea = eccentric_anomaly(reduce_360(mean_anomaly_deg) * RAD, e);
  const double xp = a * (std::cos(ea) - e);
  const double yp = a * std::sqrt(1.0 - e * e) * std::sin(ea);
  const double w = arg_peri_deg * RAD, n = node_deg * RAD, i = i_deg * RAD;
  const double cw = std::cos(w), sw = std::sin(w), cn = std::cos(n), sn = std::sin(n);
  const double ci = std::cos(i), si = std::sin(i);
  return {(cw * cn - sw * sn * ci) * xp + (-sw * cn - cw * sn * ci) * yp,
          (cw * sn + sw * cn * ci) * xp + (-sw * sn + cw * cn * ci) * yp,
          sw * si * xp + cw * si * yp};
}

Vec3 linear_orbit(const LinearElements& el, double jd_tt) {
  const double t = (jd_tt - kJ2000) / 36525.0;
  const double a = el.a + el.da * t;
  const double e = el.e + el.de * t;
  const double i = el.i + el.di * t;
  const double l = el.l + el.dl * t;
  const double peri = el.peri + el.dperi * t;
  const double node = el.node + el.dnode * t;
  return orbit_position(a, e, i, node, peri - node, l - peri);
}

// Jupiter and Saturn: elements for the equinox of date, days from
// 2000 January 0.0, and the perturbations in ecliptic longitude and
// latitude (degrees) that depend on the two mean anomalies.
Vec3 outer_planet_of_date(Planet p, double jd_tt) {
  const double d = jd_tt - 2451543.5;
  const double mj = reduce_360(19.8950 + 0.0830853001 * d);
  const double ms = reduce_360(316.9670 + 0.0334442282 * d);
  Vec3 v;
  double dlon = 0.0, dlat = 0.0;
  const auto s = [](double deg) { return std::sin(deg * RAD); };
  const auto c = [](double deg) { return std::cos(deg * RAD); };
  if (p == Planet::Jupiter) {
    v = orbit_position(5.20256, 0.048498 + 4.469e-9 * d, 1.3030 - 1.557e-7 * d,
                       100.4542 + 2.76854e-5 * d, 273.8777 + 1.64505e-5 * d, mj);
    dlon = -0.332 * s(2 * mj - 5 * ms - 67.6) - 0.056 * s(2 * mj - 2 * ms + 21) +
           0.042 * s(3 * mj - 5 * ms + 21) - 0.036 * s(mj - 2 * ms) + 0.022 * c(mj - ms) +
           0.023 * s(2 * mj - 3 * ms + 52) - 0.016 * s(mj - 5 * ms - 69);
  } else {
    v = orbit_position(9.55475, 0.055546 - 9.499e-9 * d, 2.4886 - 1.081e-7 * d,
                       113.6634 + 2.38980e-5 * d, 339.3939 + 2.97661e-5 * d, ms);
    dlon = 0.812 * s(2 * mj - 5 * ms - 67.6) - 0.229 * c(2 * mj - 4 * ms - 2) +
           0.119 * s(mj - 2 * ms - 3) + 0.046 * s(2 * mj - 6 * ms - 69) +
           0.014 * s(mj - 3 * ms + 32);
    dlat = -0.020 * c(2 * mj - 4 * ms - 2) + 0.018 * s(2 * mj - 6 * ms - 49);
  }
  const double r = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  const double lon = std::atan2(v.y, v.x) + dlon * RAD;
  const double lat = std::asin(v.z / r) + dlat * RAD;
  return {r * std::cos(lat) * std::cos(lon), r * std::cos(lat) * std::sin(lon), r * std::sin(lat)};
}

Vec3 ecliptic_to_equatorial(Vec3 v, double obliquity_deg) {
  const double ce = std::cos(obliquity_deg * RAD), se = std::sin(obliquity_deg * RAD);
  return {v.x, v.y * ce - v.z * se, v.y * se + v.z * ce};
}

Vec3 equatorial_to_ecliptic(Vec3 v, double obliquity_deg) {
  const double ce = std::cos(obliquity_deg * RAD), se = std::sin(obliquity_deg * RAD);
  return {v.x, v.y * ce + v.z * se, -v.y * se + v.z * ce};
}

double length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
Vec3 scaled(Vec3 v, double k) { return {v.x * k, v.y * k, v.z * k}; }
Vec3 minus(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

}  // namespace

std::string_view planet_name(Planet p) {
  switch (p) {
    case Planet::Mercury:
      return "Mercury";
    case Planet::Venus:
      return "Venus";
    case Planet::Mars:
      return "Mars";
    case Planet::Jupiter:
      return "Jupiter";
    case Planet::Saturn:
      return "Saturn";
  }
  return "";
}

std::string_view planet_name_ja(Planet p) {
  switch (p) {
    case Planet::Mercury:
      return "水星";
    case Planet::Venus:
      return "金星";
    case Planet::Mars:
      return "火星";
    case Planet::Jupiter:
      return "木星";
    case Planet::Saturn:
      return "土星";
  }
  return "";
}

Vec3 planet_heliocentric_ecliptic_j2000(Planet p, double jd_tt) {
  switch (p) {
    case Planet::Mercury:
      return linear_orbit(kMercury, jd_tt);
    case Planet::Venus:
      return linear_orbit(kVenus, jd_tt);
    case Planet::Mars:
      return linear_orbit(kMars, jd_tt);
    case Planet::Jupiter:
    case Planet::Saturn:
      break;
  }
  // Ecliptic of date -> mean equator of date -> mean equator of J2000 ->
  // ecliptic of J2000.
  const SkyOfDate sky = sky_of_date(jd_tt);  // only the precession is used
  const Vec3 eq_of_date =
      ecliptic_to_equatorial(outer_planet_of_date(p, jd_tt), sky.obliquity_mean_deg);
  const Vec3 eq_j2000 = multiply_transposed(sky.j2000_to_mean, eq_of_date);
  return equatorial_to_ecliptic(eq_j2000, kObliquityJ2000);
}

Vec3 earth_heliocentric_equatorial_j2000(double jd_tt) {
  const Vec3 bary = ecliptic_to_equatorial(linear_orbit(kEarthMoon, jd_tt), kObliquityJ2000);
  // The Moon's geocentric place, of date, carried back to J2000.
  const SkyOfDate sky = sky_of_date(jd_tt);
  SkyOfDate at_tt = sky;
  at_tt.jd_tt = jd_tt;
  const Vec3 moon_km = multiply_transposed(sky.j2000_to_true, moon_true_of_date(at_tt));
  const Vec3 moon_au = scaled(moon_km, 1.0 / 149597870.7);
  return minus(bary, scaled(moon_au, 1.0 / (1.0 + kEarthMoonMassRatio)));
}

PlanetPlace planet_place(Planet p, const SkyOfDate& sky) {
  const Vec3 earth = earth_heliocentric_equatorial_j2000(sky.jd_tt);
  double tau = 0.0;
  Vec3 helio{}, geo{};
  for (int k = 0; k < 3; ++k) {
    helio = ecliptic_to_equatorial(planet_heliocentric_ecliptic_j2000(p, sky.jd_tt - tau),
                                   kObliquityJ2000);
    geo = minus(helio, earth);
    tau = length(geo) / kLightAuPerDay;
  }
  const double dist = length(geo);
  PlanetPlace place;
  place.astrometric_j2000 = scaled(geo, 1.0 / dist);
  place.true_of_date = multiply(sky.j2000_to_true, place.astrometric_j2000);
  place.distance_au = dist;
  place.sun_distance_au = length(helio);
  return place;
}

}  // namespace qtv::observing
