#include "chart/horizon.h"

#include "bunlib/common.h"
#include "qtv/apparent_place.h"
#include "qtv/sidereal.h"

namespace chart {
namespace {

constexpr double kEquinox = 2000.0;

// As qtv's modes do: the day count of the JST date, the sidereal time at
// 0h UT, the site's offset, then the local sidereal time of the clock.
double local_sidereal_hours(const SiteTime& at) {
  const double offset = qtv::site_sidereal_offset(
      qtv::sidereal_time_at_0h_ut(qtv::day_count(at.year, at.month, at.day)), at.longitude);
  return qtv::local_sidereal_time(offset, at.hour, at.minute, at.second);
}

bunlib::ClockTime clock_of(const SiteTime& at) {
  return {static_cast<double>(at.year),
          static_cast<double>(at.month),
          static_cast<double>(at.day),
          at.hour,
          at.minute,
          at.second};
}

}  // namespace

SkyPoint place_of_direction(const SiteTime& at, double azimuth_deg, double elevation_deg) {
  const bunlib::RaDec p = qtv::horizontal_to_equatorial(
      kEquinox, clock_of(at), local_sidereal_hours(at), at.latitude, {azimuth_deg, elevation_deg});
  return {p.ra, p.dec};
}

double elevation_of(const SiteTime& at, SkyPoint place) {
  return qtv::equatorial_to_horizontal(kEquinox, clock_of(at), local_sidereal_hours(at),
                                       at.latitude, {place.ra_deg, place.dec_deg})
      .elevation;
}

std::vector<SkyPoint> horizon_ring(const SiteTime& at, double step_deg) {
  std::vector<SkyPoint> ring;
  for (double az = -180.0; az < 180.0; az += step_deg) {
    ring.push_back(place_of_direction(at, az, 0.0));
  }
  return ring;
}

}  // namespace chart
