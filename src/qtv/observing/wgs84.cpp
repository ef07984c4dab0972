// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtv/observing/wgs84.h"

#include <cmath>

#include "qtv/vectors.h"

namespace qtv::observing {

using bunlib::RAD;

Vec3 wgs84_to_geocentric(Geodetic place) {
  const double lon = place.lon_deg * RAD;
  const double lat = place.lat_deg * RAD;
  const double sin_lat = std::sin(lat);
  // Radius of curvature in the prime vertical.
  const double n = WGS84_A_KM / std::sqrt(1.0 - WGS84_E2 * sin_lat * sin_lat);
  const double r = (n + place.height_km) * std::cos(lat);
  return {r * std::cos(lon), r * std::sin(lon), (n * (1.0 - WGS84_E2) + place.height_km) * sin_lat};
}

Geodetic wgs84_from_geocentric(Vec3 p) {
  const double a = WGS84_A_KM;
  const double b = WGS84_B_KM;
  const double ep2 = (a * a - b * b) / (b * b);  // second eccentricity squared
  const double rho = std::hypot(p.x, p.y);
  const double lon = std::atan2(p.y, p.x);
  // Bowring: the parametric latitude beta from the current latitude, then
  // the latitude from beta; two rounds reach the double's precision.
  double beta = std::atan2(p.z * a, rho * b);
  double lat = 0.0;
  for (int round = 0; round < 2; ++round) {
    const double sb = std::sin(beta);
    const double cb = std::cos(beta);
    lat = std::atan2(p.z + ep2 * b * sb * sb * sb, rho - WGS84_E2 * a * cb * cb * cb);
    beta = std::atan2((1.0 - WGS84_F) * std::sin(lat), std::cos(lat));
  }
  const double sin_lat = std::sin(lat);
  const double cos_lat = std::cos(lat);
  const double n = a / std::sqrt(1.0 - WGS84_E2 * sin_lat * sin_lat);
  // Height along the normal, written so that it holds at the poles too.
  const double height = rho * cos_lat + p.z * sin_lat - a * a / n;
  double lon_deg = lon / RAD;
  if (lon_deg <= -180.0) {
    lon_deg += 360.0;
  }
  return {lon_deg, lat / RAD, height};
}

LocalFrame local_frame(double lon_deg, double lat_deg) {
  const double lon = lon_deg * RAD;
  const double lat = lat_deg * RAD;
  const double sl = std::sin(lon);
  const double cl = std::cos(lon);
  const double sp = std::sin(lat);
  const double cp = std::cos(lat);
  return {{-sl, cl, 0.0}, {-sp * cl, -sp * sl, cp}, {cp * cl, cp * sl, sp}};
}

Vec3 local_to_geocentric(const LocalFrame& frame, Vec3 local) {
  return {frame.east.x * local.x + frame.north.x * local.y + frame.up.x * local.z,
          frame.east.y * local.x + frame.north.y * local.y + frame.up.y * local.z,
          frame.east.z * local.x + frame.north.z * local.y + frame.up.z * local.z};
}

Vec3 geocentric_to_local(const LocalFrame& frame, Vec3 geocentric) {
  return {dot(frame.east, geocentric), dot(frame.north, geocentric), dot(frame.up, geocentric)};
}

}  // namespace qtv::observing
