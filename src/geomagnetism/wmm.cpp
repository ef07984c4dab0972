// SPDX-License-Identifier: GPL-3.0-or-later
// The spherical-harmonic synthesis of the World Magnetic Model as NOAA's
// technical report for WMM2025 gives it: the geodetic place turned into
// geocentric spherical coordinates, the Gauss coefficients carried from the
// epoch by their secular variation, the field summed to degree 12 with
// Schmidt semi-normalised associated Legendre functions, and the geocentric
// north and down components turned back into the ellipsoid's frame.
#include "geomagnetism/wmm.h"

#include <array>
#include <cmath>
#include <numbers>

#include "base/calendar.h"
#include "base/wgs84.h"

namespace qtv::geomagnetism {
namespace {

constexpr int kDegree = 12;

struct Coefficient {
  int n;
  int m;
  double g;      // nT at the epoch
  double h;      // nT at the epoch
  double g_dot;  // nT per year
  double h_dot;  // nT per year
};

constexpr Coefficient kCoefficients[] = {
#include "geomagnetism/wmm2025_coefficients.inc"
};
static_assert(std::size(kCoefficients) == (kDegree + 1) * (kDegree + 2) / 2 - 1);

// WGS-84 (the base's), and the geomagnetic reference radius of the model (km).
constexpr double kSemiMajorKm = qtv::base::WGS84_A_KM;
constexpr double kEccentricitySquared = qtv::base::WGS84_E2;
constexpr double kReferenceRadiusKm = 6371.2;

constexpr double kRadian = std::numbers::pi / 180.0;

// Geocentric spherical coordinates of a geodetic place.
struct Spherical {
  double radius_km;
  double latitude;  // geocentric, radians
  double longitude; // radians
};

Spherical spherical_of(const qtv::base::Place& place) {
  const double latitude = place.latitude_deg * kRadian;
  const double height_km = place.height_m / 1000.0;
  const double sin_lat = std::sin(latitude);
  const double cos_lat = std::cos(latitude);
  // The radius of curvature in the prime vertical.
  const double rc = kSemiMajorKm / std::sqrt(1.0 - kEccentricitySquared * sin_lat * sin_lat);
  const double p = (rc + height_km) * cos_lat;
  const double z = (rc * (1.0 - kEccentricitySquared) + height_km) * sin_lat;
  const double r = std::sqrt(p * p + z * z);
  return {r, std::asin(z / r), place.longitude_deg * kRadian};
}

using Table = std::array<std::array<double, kDegree + 1>, kDegree + 1>;

// The Schmidt semi-normalised functions P[n][m] of cos(colatitude) and
// their derivatives by the colatitude, by the recursions on the degree.
void legendre(double cos_theta, double sin_theta, Table& p, Table& dp) {
  p = {};
  dp = {};
  p[0][0] = 1.0;
  for (int n = 1; n <= kDegree; ++n) {
    // The sectoral function from the one below it.
    const double k = n == 1 ? 1.0 : std::sqrt((2.0 * n - 1.0) / (2.0 * n));
    p[n][n] = k * sin_theta * p[n - 1][n - 1];
    dp[n][n] = k * (cos_theta * p[n - 1][n - 1] + sin_theta * dp[n - 1][n - 1]);
    // The others of degree n from degrees n-1 and n-2.
    for (int m = 0; m < n; ++m) {
      const double a = std::sqrt(static_cast<double>(n * n - m * m));
      const double b = n >= 2 ? std::sqrt(static_cast<double>((n - 1) * (n - 1) - m * m)) : 0.0;
      const double below = n >= 2 ? p[n - 2][m] : 0.0;
      const double below_d = n >= 2 ? dp[n - 2][m] : 0.0;
      p[n][m] = ((2.0 * n - 1.0) * cos_theta * p[n - 1][m] - b * below) / a;
      dp[n][m] = ((2.0 * n - 1.0) * (cos_theta * dp[n - 1][m] - sin_theta * p[n - 1][m]) -
                  b * below_d) /
                 a;
    }
  }
}

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

}  // namespace

MagneticField wmm2025_field(const qtv::base::Place& place_in, double decimal_year) {
  // Off the pole by about 1 cm, where the east component is defined.
  constexpr double kPoleLimit = 90.0 - 1e-7;
  qtv::base::Place place = place_in;
  if (place.latitude_deg > kPoleLimit) place.latitude_deg = kPoleLimit;
  if (place.latitude_deg < -kPoleLimit) place.latitude_deg = -kPoleLimit;

  const Spherical s = spherical_of(place);
  const double cos_theta = std::sin(s.latitude);
  const double sin_theta = std::cos(s.latitude);
  Table p;
  Table dp;
  legendre(cos_theta, sin_theta, p, dp);

  std::array<double, kDegree + 1> cos_ml{};
  std::array<double, kDegree + 1> sin_ml{};
  for (int m = 0; m <= kDegree; ++m) {
    cos_ml[static_cast<std::size_t>(m)] = std::cos(m * s.longitude);
    sin_ml[static_cast<std::size_t>(m)] = std::sin(m * s.longitude);
  }

  const double dt = decimal_year - kWmm2025Epoch;
  const double ratio = kReferenceRadiusKm / s.radius_km;
  double north = 0.0;  // geocentric X'
  double east = 0.0;   // Y'
  double down = 0.0;   // Z'
  for (const Coefficient& c : kCoefficients) {
    const auto n = static_cast<std::size_t>(c.n);
    const auto m = static_cast<std::size_t>(c.m);
    const double g = c.g + dt * c.g_dot;
    const double h = c.h + dt * c.h_dot;
    const double scale = std::pow(ratio, c.n + 2);
    const double cos_part = g * cos_ml[m] + h * sin_ml[m];
    const double sin_part = g * sin_ml[m] - h * cos_ml[m];
    north += scale * cos_part * dp[n][m];
    east += scale * c.m * sin_part * p[n][m];
    down -= scale * (c.n + 1) * cos_part * p[n][m];
  }
  east /= sin_theta;

  // From the geocentric frame to the ellipsoid's: a turn about the east
  // axis by the difference of the two latitudes.
  const double psi = s.latitude - place.latitude_deg * kRadian;
  MagneticField field;
  field.north_nt = north * std::cos(psi) - down * std::sin(psi);
  field.east_nt = east;
  field.down_nt = north * std::sin(psi) + down * std::cos(psi);
  field.horizontal_nt = std::hypot(field.north_nt, field.east_nt);
  field.total_nt = std::hypot(field.horizontal_nt, field.down_nt);
  field.declination_deg = std::atan2(field.east_nt, field.north_nt) * kDegreesPerRadian;
  field.inclination_deg = std::atan2(field.down_nt, field.horizontal_nt) * kDegreesPerRadian;
  return field;
}

bool within_wmm2025(double decimal_year) {
  return decimal_year >= kWmm2025Epoch && decimal_year <= kWmm2025ValidUntil;
}

double decimal_year_of_julian_date(double julian_date) {
  // The base's calendar: the date of the Julian Date and the days of its year.
  const qtv::base::CalendarTime t = qtv::base::calendar_of(julian_date);
  const long long first = qtv::base::days_from_civil(t.year, 1, 1);
  const double gone =
      static_cast<double>(qtv::base::days_from_civil(t.year, t.month, t.day) - first) +
      t.hours / 24.0;
  const double length = static_cast<double>(qtv::base::days_from_civil(t.year + 1, 1, 1) - first);
  return t.year + gone / length;
}

}  // namespace qtv::geomagnetism
