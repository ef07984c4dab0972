// SPDX-License-Identifier: GPL-3.0-or-later
// WGS-84 geodetic coordinates and Earth-fixed geocentric positions, and the
// local east-north-up frame of a place.
//
// Source and range: the WGS-84 defining constants (NIMA TR8350.2, 3rd ed.,
// 2000: a = 6378137 m, 1/f = 298.257223563). The inverse conversion is
// Bowring's (Survey Review 23, 1976, 323-327) iterated twice, good to well
// below a millimetre from the Earth's centre region out to 10000 km height;
// it is not meant for points within ~40 km of the Earth's centre.
#pragma once

#include "bunlib/common.h"

namespace qtv::observing {

using bunlib::Vec3;

inline constexpr double WGS84_A_KM = 6378.137;
inline constexpr double WGS84_F = 1.0 / 298.257223563;
inline constexpr double WGS84_B_KM = WGS84_A_KM * (1.0 - WGS84_F);
inline constexpr double WGS84_E2 = WGS84_F * (2.0 - WGS84_F);

// A place: east longitude and north latitude in degrees, height in km above
// the WGS-84 ellipsoid.
struct Geodetic {
  double lon_deg;
  double lat_deg;
  double height_km;
};

// Earth-fixed geocentric rectangular coordinates, km: x toward latitude 0
// longitude 0, y toward longitude 90 east, z toward the north pole.
Vec3 wgs84_to_geocentric(Geodetic place);

// The inverse: longitude in (-180, 180], latitude in [-90, 90], height in km.
Geodetic wgs84_from_geocentric(Vec3 p);

// Unit vectors of the local frame of a place (geodetic normal as up), in the
// geocentric frame.
struct LocalFrame {
  Vec3 east, north, up;
};
LocalFrame local_frame(double lon_deg, double lat_deg);

// A direction given in a local frame (x east, y north, z up) as a geocentric
// one, and back.
Vec3 local_to_geocentric(const LocalFrame& frame, Vec3 local);
Vec3 geocentric_to_local(const LocalFrame& frame, Vec3 geocentric);

}  // namespace qtv::observing
