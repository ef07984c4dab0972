// SPDX-License-Identifier: GPL-3.0-or-later
// The place, WGS-84 and the vector helpers, held to ERFA (eraGd2gc,
// eraGc2gd, eraRx/eraRy/eraRz, eraSepp) where liberfa-dev is installed
// and to values worked by hand otherwise.
#include "base/place.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/vectors.h"
#include "base/wgs84.h"

#ifdef QTV_HAVE_ERFA
#include <erfa.h>
#include <erfam.h>
#endif

namespace {

using namespace qtv::base;

TEST(Place, LongitudesOverHalfATurnAreTheirEquivalents) {
  struct Case {
    double typed, normalised;
  };
  const Case cases[] = {{200.0, -160.0}, {359.5, -0.5},    {180.0, 180.0}, {-180.0, 180.0},
                        {540.0, 180.0},  {-160.0, -160.0}, {139.7, 139.7}, {360.0, 0.0},
                        {-359.0, 1.0},   {720.25, 0.25}};
  for (const Case& c : cases) {
    EXPECT_EQ(normalised_longitude(c.typed), c.normalised) << c.typed;
  }
  const Result<Place> p = make_place(200.0, 20.0, 35.0);
  ASSERT_TRUE(p.ok());
  EXPECT_EQ(p.value().longitude_deg, -160.0);
  EXPECT_EQ(p.value().height_m, 35.0);
  EXPECT_FALSE(make_place(10.0, 90.5).ok());
  EXPECT_FALSE(make_place(10.0, -91.0).ok());
  EXPECT_FALSE(make_place(NAN, 10.0).ok());
  EXPECT_EQ(make_place(10.0, 91.0).error().fault, Fault::place_out_of_range);
  EXPECT_TRUE(make_place(0.0, -90.0).ok());
}

TEST(Wgs84, KnownPositions) {
  // On the equator at longitude 0: the semi-major axis; at the pole the
  // semi-minor one (6356.752314245 km, NIMA TR8350.2 table 3.1).
  const Vec3 equator = geodetic_to_earth_fixed(0.0, 0.0, 0.0);
  EXPECT_NEAR(equator.x, 6378.137, 1e-12);
  EXPECT_NEAR(equator.y, 0.0, 1e-12);
  const Vec3 pole = geodetic_to_earth_fixed(0.0, 90.0, 0.0);
  EXPECT_NEAR(pole.z, 6356.752314245, 1e-9);
  // A Place's height is metres.
  const Vec3 up = place_to_earth_fixed(Place{0.0, 0.0, 1000.0});
  EXPECT_NEAR(up.x, 6379.137, 1e-12);
}

#ifdef QTV_HAVE_ERFA
TEST(Wgs84, AgreesWithErfaBothWays) {
  const double lats[] = {-89.9, -60.0, -35.7, -1.0, 0.0, 12.5, 35.7, 51.5, 78.0, 89.99};
  const double lons[] = {-179.5, -160.0, -0.5, 0.0, 45.0, 139.7, 180.0};
  const double heights_km[] = {-0.4, 0.0, 3.776, 100.0, 420.0, 35786.0};
  for (double lat : lats) {
    for (double lon : lons) {
      for (double h : heights_km) {
        double xyz[3];
        ASSERT_EQ(eraGd2gc(ERFA_WGS84, lon * ERFA_DD2R, lat * ERFA_DD2R, h * 1000.0, xyz), 0);
        const Vec3 p = geodetic_to_earth_fixed(lon, lat, h);
        EXPECT_NEAR(p.x, xyz[0] / 1000.0, 1e-9);
        EXPECT_NEAR(p.y, xyz[1] / 1000.0, 1e-9);
        EXPECT_NEAR(p.z, xyz[2] / 1000.0, 1e-9);
        double elong = 0.0, phi = 0.0, height = 0.0;
        ASSERT_EQ(eraGc2gd(ERFA_WGS84, xyz, &elong, &phi, &height), 0);
        const GeodeticKm g = earth_fixed_to_geodetic(p);
        // ERFA's own closed form drifts to ~1e-9 degrees at geostationary
        // heights; the round trip through ours holds to the double.
        EXPECT_NEAR(g.lat_deg, phi / ERFA_DD2R, 2e-9) << lat << " " << lon << " " << h;
        EXPECT_NEAR(std::remainder(g.lon_deg - elong / ERFA_DD2R, 360.0), 0.0, 1e-11);
        EXPECT_NEAR(g.height_km, height / 1000.0, 1e-6) << lat << " " << lon << " " << h;
        EXPECT_NEAR(g.lat_deg, lat, 1e-11);
        EXPECT_NEAR(g.height_km, h, 1e-9);
      }
    }
  }
}

TEST(Rotations, MatchErfa) {
  const double angles[] = {-2.5, -0.3, 0.0, 1e-7, 0.7, 3.0};
  for (double a : angles) {
    double r[3][3];
    const Matrix3 ours[] = {rot_x(a), rot_y(a), rot_z(a)};
    for (int axis = 0; axis < 3; ++axis) {
      eraIr(r);
      if (axis == 0) eraRx(a, r);
      if (axis == 1) eraRy(a, r);
      if (axis == 2) eraRz(a, r);
      for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(ours[axis][i][j], r[i][j], 1e-16);
      }
    }
  }
  double u[3] = {1.0, 2.0, -0.5}, v[3] = {1.0, 2.000001, -0.5};
  EXPECT_NEAR(separation({1.0, 2.0, -0.5}, {1.0, 2.000001, -0.5}), eraSepp(u, v), 1e-20);
}
#endif

TEST(Vectors, KnownValues) {
  // A frame turned 90 degrees about z sees the x axis at -y.
  const Vec3 turned = multiply(rot_z(PI / 2.0), {1.0, 0.0, 0.0});
  EXPECT_NEAR(turned.x, 0.0, 1e-16);
  EXPECT_NEAR(turned.y, -1.0, 1e-16);
  const Vec3 also = rotate_axes_z({1.0, 0.0, 0.0}, PI / 2.0);
  EXPECT_NEAR(also.y, -1.0, 1e-16);
  // A rotation undone by its transpose.
  const Matrix3 m = product(rot_x(0.3), product(rot_y(-1.1), rot_z(2.0)));
  const Vec3 back = multiply_transposed(m, multiply(m, {0.2, -0.7, 0.4}));
  EXPECT_NEAR(back.x, 0.2, 1e-15);
  EXPECT_NEAR(back.y, -0.7, 1e-15);
  EXPECT_NEAR(back.z, 0.4, 1e-15);
  const Vec3 c = cross({1.0, 0.0, 0.0}, {0.0, 1.0, 0.0});
  EXPECT_EQ(c.z, 1.0);
  EXPECT_EQ(length({3.0, 4.0, 12.0}), 13.0);
  const Vec3 n = unit({0.0, 0.0, 1e-320});
  EXPECT_TRUE(is_zero(n));
  // 1" apart: the arc tangent keeps what an arc cosine would lose.
  const double arcsec = RAD / 3600.0;
  EXPECT_NEAR(separation({1.0, 0.0, 0.0}, {std::cos(arcsec), std::sin(arcsec), 0.0}), arcsec,
              1e-20);
}

TEST(Wgs84, LocalFrameAndDirections) {
  // From a place on the equator at longitude 0, a point 100 km straight
  // above is at elevation 90; one to the north-east at azimuth 45 from
  // north (45 from east too).
  const LocalFrame f = local_frame(0.0, 0.0);
  const Vec3 site = geodetic_to_earth_fixed(0.0, 0.0, 0.0);
  const AzEl zenith = direction_from(f, site, geodetic_to_earth_fixed(0.0, 0.0, 100.0));
  EXPECT_NEAR(zenith.el_deg, 90.0, 1e-9);
  EXPECT_NEAR(zenith.range, 100.0, 1e-9);
  const AzEl ne = az_el_of_local({1.0, 1.0, 0.0});
  EXPECT_NEAR(ne.az_from_north_deg, 45.0, 1e-12);
  EXPECT_NEAR(ne.az_from_east_deg, 45.0, 1e-12);
  const AzEl west = az_el_of_local({-1.0, 0.0, -1.0});
  EXPECT_NEAR(west.az_from_north_deg, 270.0, 1e-12);
  EXPECT_NEAR(west.az_from_east_deg, 180.0, 1e-12);
  EXPECT_NEAR(west.el_deg, -45.0, 1e-12);
  const Vec3 local{0.3, -0.2, 0.9};
  const Vec3 round = earth_fixed_to_local(local_frame(139.7, 35.7),
                                          local_to_earth_fixed(local_frame(139.7, 35.7), local));
  EXPECT_NEAR(round.x, 0.3, 1e-15);
  EXPECT_NEAR(round.y, -0.2, 1e-15);
  EXPECT_NEAR(round.z, 0.9, 1e-15);
}

}  // namespace
