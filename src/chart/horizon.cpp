// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/horizon.h"

#include "qtv/observing/conversion.h"

namespace chart {
namespace {

constexpr double kEquinox = 2000.0;

// The site at the JST clock, as qtv's modes build it.
qtv::observing::Frame frame_of(const SiteTime& at) {
  const qtv::observing::SiteDay day = qtv::observing::site_day_unchecked(
      {at.longitude, at.latitude},
      {static_cast<double>(at.year), static_cast<double>(at.month), static_cast<double>(at.day)});
  return qtv::observing::frame_at(day, {at.hour, at.minute, at.second});
}

}  // namespace

SkyPoint place_of_direction(const SiteTime& at, double azimuth_deg, double elevation_deg) {
  const bunlib::RaDec p =
      qtv::observing::mean_from_horizontal(frame_of(at), kEquinox, {azimuth_deg, elevation_deg});
  return {p.ra, p.dec};
}

double elevation_of(const SiteTime& at, SkyPoint place) {
  return qtv::observing::horizontal_from_mean(frame_of(at), kEquinox, {place.ra_deg, place.dec_deg})
      .elevation;
}

std::vector<SkyPoint> horizon_ring(const SiteTime& at, double step_deg) {
  std::vector<SkyPoint> ring;
  const qtv::observing::Frame frame = frame_of(at);
  for (double az = -180.0; az < 180.0; az += step_deg) {
    const bunlib::RaDec p = qtv::observing::mean_from_horizontal(frame, kEquinox, {az, 0.0});
    ring.push_back({p.ra, p.dec});
  }
  return ring;
}

}  // namespace chart
