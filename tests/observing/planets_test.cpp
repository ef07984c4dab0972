// SPDX-License-Identifier: GPL-3.0-or-later
// The planets against ERFA: eraPlan94 (Simon et al. 1994) for the planet,
// eraEpv00 for the Earth, light time iterated, over 1900-2100.

#include "qtv/observing/planets.h"

#include <gtest/gtest.h>

#include <cmath>

#include "erfa_sky.h"

namespace {

using namespace qtv::observing;

#ifdef QTV_HAVE_ERFA

// Geocentric astrometric direction (ICRS ~ J2000) from ERFA.
void erfa_geocentric(int np, double tt, double u[3]) {
  double pvh[2][3], pvb[2][3], pv[2][3];
  eraEpv00(tt, 0.0, pvh, pvb);
  double tau = 0.0, g[3] = {0, 0, 0};
  for (int k = 0; k < 3; ++k) {
    eraPlan94(tt - tau, 0.0, np, pv);
    // eraPlan94 is heliocentric J2000 ecliptic-free (equatorial); eraEpv00's
    // heliocentric Earth is in the same (BCRS-aligned) axes.
    for (int i = 0; i < 3; ++i) g[i] = pv[0][i] - pvh[0][i];
    tau = eraPm(g) / (ERFA_CMPS * 86400.0 / ERFA_DAU);
  }
  double r;
  eraPn(g, &r, u);
}

double worst_error_arcmin(Planet p, int np, double from_year, double to_year) {
  double worst = 0.0;
  for (double y = from_year; y <= to_year; y += 0.37) {
    const double tt = 2451545.0 + (y - 2000.0) * 365.25;
    const SkyOfDate sky = sky_of_date(tt - 69.0 / 86400.0);
    const PlanetPlace place = planet_place(p, sky);
    double want[3];
    erfa_geocentric(np, sky.jd_tt, want);
    double got[3] = {place.astrometric_j2000.x, place.astrometric_j2000.y,
                     place.astrometric_j2000.z};
    worst = std::max(worst, eraSepp(want, got) * ERFA_DR2D * 60.0);
  }
  return worst;
}

TEST(PlanetsTest, GeocentricDirectionsMatchErfaWithinTheStatedAccuracy) {
  // Limits a little above the largest errors measured over 1900-2100 and
  // stated in planets.h; a wrong element, frame or light time gives
  // degrees.
  struct Case {
    Planet planet;
    int erfa_number;
    double limit_arcmin;
  };
  const Case cases[] = {
      {Planet::Mercury, 1, 0.7}, {Planet::Venus, 2, 1.1},  {Planet::Mars, 4, 3.0},
      {Planet::Jupiter, 5, 2.0}, {Planet::Saturn, 6, 3.3},
  };
  for (const Case& c : cases) {
    EXPECT_LT(worst_error_arcmin(c.planet, c.erfa_number, 1900, 2100), c.limit_arcmin)
        << planet_name(c.planet);
  }
}

#else
TEST(PlanetsTest, GeocentricDirectionsMatchErfaWithinTheStatedAccuracy) {
  GTEST_SKIP() << "liberfa-dev is not installed: no ERFA to compare with";
}
#endif

TEST(PlanetsTest, NamesInBothLanguages) {
  EXPECT_EQ(planet_name(Planet::Jupiter), "Jupiter");
  EXPECT_EQ(planet_name_ja(Planet::Saturn), "土星");
}

}  // namespace
