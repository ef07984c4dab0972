// SPDX-License-Identifier: GPL-3.0-or-later
#include "bunlib/nutation.h"

#include <gtest/gtest.h>

#include "astro_test_util.h"

namespace {

using astro_test::half_unit;
using bunlib::ClockTime;
using bunlib::RaDec;
using bunlib::Vec3;

const ClockTime kApril1987{1987, 4, 10, 0, 0, 0};
const ClockTime kJ2000{2000, 1, 1, 12, 0, 0};
const ClockTime kFeb2013{2013, 2, 2, 0, 0, 0};

TEST(Nutation, AnglesOnKnownDates) {
  struct Case {
    ClockTime t;
    double dpsi, deps;  // arc seconds, four decimals
  };
  const Case cases[] = {
      {kApril1987, -3.8291, 9.4562},
      {kJ2000, -14.0046, -5.7532},
      {kFeb2013, 14.9341, -5.6640},
  };
  for (const auto& c : cases) {
    const bunlib::NutationAngles a = bunlib::nutation_angles(c.t);
    EXPECT_NEAR(a.dpsi, c.dpsi, half_unit(4)) << c.t.year;
    EXPECT_NEAR(a.deps, c.deps, half_unit(4)) << c.t.year;
  }
}

TEST(Nutation, KnownPlaces) {
  struct Case {
    int sign;
    ClockTime t;
    RaDec in, out;  // six decimals
  };
  const Case cases[] = {
      {+1, kJ2000, {0, 0}, {359.996431, -0.001547}},
      {+1, kJ2000, {90, 60}, {89.993751, 59.998402}},
      {+1, kFeb2013, {0, 0}, {0.003806, 0.001650}},
      {+1, kFeb2013, {90, 60}, {90.006664, 59.998427}},
      {-1, kFeb2013, {0, 0}, {359.996194, -0.001650}},
  };
  for (const auto& c : cases) {
    const RaDec p = bunlib::nutate_radec(c.sign, c.t, c.in);
    EXPECT_NEAR(p.ra, c.out.ra, half_unit(6))
        << c.sign << " " << c.t.year << " (" << c.in.ra << ", " << c.in.dec << ")";
    EXPECT_NEAR(p.dec, c.out.dec, half_unit(6))
        << c.sign << " " << c.t.year << " (" << c.in.ra << ", " << c.in.dec << ")";
  }
}

TEST(Nutation, EquinoxDirectionGivesTheRotationColumnExactly) {
  // (1, 0, 0) goes to exactly (1, dpsi cos eps, dpsi sin eps), sign included.
  for (const ClockTime& t : {kApril1987, kJ2000, kFeb2013}) {
    const double T = bunlib::days_from_1900(t) / 36525.0;
    const double eps = bunlib::mean_obliquity(T) * bunlib::RAD;
    for (int sign : {+1, -1}) {
      const double dpsi = sign * bunlib::nutation_angles(t).dpsi / 3600.0 * bunlib::RAD;
      const Vec3 v = bunlib::nutate_vector(sign, t, {1, 0, 0});
      EXPECT_EQ(v.x, 1.0);
      EXPECT_EQ(v.y, dpsi * std::cos(eps));
      EXPECT_EQ(v.z, dpsi * std::sin(eps));
    }
  }
}

TEST(Nutation, SignZeroLeavesTheDirection) {
  const Vec3 v{0.48, -0.6, 0.64};
  const Vec3 w = bunlib::nutate_vector(0, kFeb2013, v);
  EXPECT_EQ(w.x, v.x);
  EXPECT_EQ(w.y, v.y);
  EXPECT_EQ(w.z, v.z);
}

TEST(Nutation, ApplyThenRemove) {
  // The first-order pair is not an exact inverse: a residue of a few
  // thousandths of an arc second remains.
  const RaDec back =
      bunlib::nutate_radec(-1, kFeb2013, bunlib::nutate_radec(+1, kFeb2013, {90, 60}));
  EXPECT_NEAR(back.ra, 89.999999864, half_unit(9));
  EXPECT_NEAR(back.dec, 60.000000267, half_unit(9));
  for (const RaDec p : {RaDec{0, 0}, RaDec{123, -45}, RaDec{270, 80}}) {
    const RaDec b = bunlib::nutate_radec(-1, kJ2000, bunlib::nutate_radec(+1, kJ2000, p));
    EXPECT_LT(astro_test::separation_arcsec(b, p), 0.003);
  }
}

TEST(Nutation, LengthChangesOnlyToSecondOrder) {
  for (const Vec3 v : {Vec3{1, 0, 0}, Vec3{0.48, -0.6, 0.64}, Vec3{0, 0, 1}}) {
    EXPECT_NEAR(astro_test::length(bunlib::nutate_vector(+1, kJ2000, v)), 1.0, 1e-8);
  }
}

TEST(Nutation, NearThePoleTheDeclinationStaysFinite) {
  // The unnormalised result may reach |z| > 1 within arc seconds of a pole.
  for (const double dec : {90.0, 89.9999, -90.0, -89.9999}) {
    for (const double ra : {0.0, 90.0, 180.0, 270.0}) {
      const RaDec p = bunlib::nutate_radec(+1, kJ2000, {ra, dec});
      ASSERT_FALSE(std::isnan(p.dec)) << ra << " " << dec;
      EXPECT_GT(std::fabs(p.dec), 89.99);
    }
  }
}

}  // namespace
