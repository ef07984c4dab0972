#include "qtv/observing/earth_fixed_direction.h"

#include <cmath>

#include "bunlib/precession.h"

namespace qtv::observing {

using bunlib::PI;

double greenwich_mean_sidereal_time(double jd_utc) {
  const double days = jd_utc - 2451545.0;
  const double t = days / 36525.0;
  // Earth rotation angle, in turns; the whole days split off first keeps
  // the fraction's digits.
  const double turns = std::fmod(0.7790572732640 + 0.00273781191135448 * days + std::fmod(jd_utc, 1.0), 1.0);
  const double era = 2.0 * PI * turns;
  const double poly_arcsec = 0.014506 + (4612.156534 + (1.3915817 + (-0.00000044 + (-0.000029956 + (-0.0000000368) * t) * t) * t) * t) * t;
  double g = std::fmod(era + poly_arcsec / 3600.0 * bunlib::RAD, 2.0 * PI);
  if (g < 0.0) {
    g += 2.0 * PI;
  }
  return g;
}

Vec3 earth_fixed_direction(double ra_deg, double dec_deg, double equinox_year, double jd_utc) {
  const double date_year = 2000.0 + (jd_utc - 2451545.0) / 365.25;
  const Vec3 v = bunlib::precess_vector(equinox_year, date_year, bunlib::radec_to_vector(ra_deg, dec_deg));
  const double g = greenwich_mean_sidereal_time(jd_utc);
  const double cg = std::cos(g);
  const double sg = std::sin(g);
  return {cg * v.x + sg * v.y, -sg * v.x + cg * v.y, v.z};
}

double julian_date_utc(int year, int month, int day, double hour, double minute, double second) {
  // Fliegel and Van Flandern (1968), for the Julian Day Number at noon.
  const long y = year;
  const long m = month;
  const long d = day;
  const long a = (m - 14) / 12;
  const long jdn = (1461 * (y + 4800 + a)) / 4 + (367 * (m - 2 - 12 * a)) / 12 -
                   (3 * ((y + 4900 + a) / 100)) / 4 + d - 32075;
  return static_cast<double>(jdn) - 0.5 + (hour + (minute + second / 60.0) / 60.0) / 24.0;
}

}  // namespace qtv::observing
