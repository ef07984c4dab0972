// SPDX-License-Identifier: GPL-3.0-or-later
// Independent places from ERFA for the observing tests: the Moon
// (eraMoon98), the Sun (eraEpv00 with aberration), precession-nutation
// IAU 2006/2000A, apparent sidereal time and WGS 84 site positions. Used
// only where QTV_HAVE_ERFA is defined.
#pragma once

#ifdef QTV_HAVE_ERFA
#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace erfa_sky {

// TT - UTC of the test, seconds: the same model the code uses is not
// wanted here, so an independent fixed value near today's is used where
// a test compares times (69.2 s; rise and set move by under 0.1 s per
// second of it for the Sun and about 0.1 s for the Moon).
inline constexpr double kTtMinusUtc = 69.184;

// The precession-nutation matrix (GCRS to true of date) of a TT date: it
// moves by under 1" a day, so a search over a day computes it once.
struct Frame {
  mutable double rnpb[3][3];  // ERFA takes its matrices non-const
  explicit Frame(double tt) { eraPnm06a(tt, 0.0, rnpb); }
};

struct Direction {
  double x, y, z;  // true equator and equinox of date (CIO-free), km or unit
};

// Geocentric Moon, km, true of date at TT JD (2-part).
inline Direction moon_of_date(const Frame& f, double tt) {
  double pv[2][3], p[3];
  eraMoon98(tt, 0.0, pv);
  eraRxp(f.rnpb, pv[0], p);
  return {p[0] * ERFA_DAU / 1000.0, p[1] * ERFA_DAU / 1000.0, p[2] * ERFA_DAU / 1000.0};
}

// Geocentric apparent Sun (aberration, no light-time iteration), unit vector
// true of date.
inline Direction sun_of_date(const Frame& f, double tt) {
  double pvh[2][3], pvb[2][3];
  eraEpv00(tt, 0.0, pvh, pvb);
  double s[3] = {-pvh[0][0], -pvh[0][1], -pvh[0][2]};
  double dist, u[3];
  eraPn(s, &dist, u);
  double v[3] = {pvb[1][0] / ERFA_DC, pvb[1][1] / ERFA_DC, pvb[1][2] / ERFA_DC};
  double bm1 = std::sqrt(1.0 - eraPm(v) * eraPm(v));
  double ab[3], p[3];
  eraAb(u, v, dist, bm1, ab);
  eraRxp(f.rnpb, ab, p);
  return {p[0], p[1], p[2]};
}

// Elevation (degrees) at a site of a true-of-date vector, topocentric if
// topocentric is set (the vector in km).
inline double sidereal_time(const Frame& f, double utc_jd) {
  const double tt = utc_jd + kTtMinusUtc / 86400.0;
  double m[3][3];
  eraCr(f.rnpb, m);
  return eraGst06(utc_jd, 0.0, tt, 0.0, m);
}

inline double elevation(const Frame& f, double utc_jd, double lon_deg, double lat_deg, Direction d,
                        bool topocentric) {
  const double gst = sidereal_time(f, utc_jd);
  double xyz[3];
  eraGd2gc(ERFA_WGS84, lon_deg * ERFA_DD2R, lat_deg * ERFA_DD2R, 0.0, xyz);
  double v[3] = {d.x, d.y, d.z};
  if (topocentric) {
    const double c = std::cos(gst), s = std::sin(gst);
    const double ox = (xyz[0] * c - xyz[1] * s) / 1000.0;
    const double oy = (xyz[0] * s + xyz[1] * c) / 1000.0;
    const double oz = xyz[2] / 1000.0;
    v[0] -= ox;
    v[1] -= oy;
    v[2] -= oz;
  }
  double ra, dec;
  eraC2s(v, &ra, &dec);
  const double ha = gst + lon_deg * ERFA_DD2R - ra;
  double az, el;
  eraHd2ae(ha, dec, lat_deg * ERFA_DD2R, &az, &el);
  return el * ERFA_DR2D;
}

}  // namespace erfa_sky
#endif
