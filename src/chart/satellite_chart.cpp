// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/satellite_chart.h"

#include <cmath>
#include <cstdio>

#include "satellite/civil_time.h"

namespace chart {

namespace {

// Samples this far below the horizon still draw, so that the line reaches it.
constexpr double kLowestElevationDeg = -1.0;

bunlib::ClockTime jst(double jd_utc) {
  const double at = jd_utc + qtv::observing::kJstOffsetHours / 24.0;
  bunlib::ClockTime t = qtv::observing::clock_of_julian_date(std::round(at * 86400.0) / 86400.0);
  t.second = std::round(t.second);
  return t;
}

std::string clock_text(double jd_utc) {
  const bunlib::ClockTime t = jst(jd_utc);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(t.hour),
                static_cast<int>(t.minute), static_cast<int>(t.second));
  return text;
}

}  // namespace

SatelliteChartTracks satellite_chart_tracks(const qtv::observing::Track& track,
                                            const qtv::observing::GeodeticPoint& site,
                                            int label_every) {
  SatelliteChartTracks out;
  double highest = -90.0;
  double highest_jd = track.samples.empty() ? 0.0 : track.samples.front().jd_utc;
  Track* run = nullptr;
  bool run_sunlit = false;
  const std::size_t n = track.samples.size();
  for (std::size_t k = 0; k < n; ++k) {
    const qtv::observing::SatelliteView& v = track.samples[k];
    if (v.direction.el_deg < kLowestElevationDeg) {
      run = nullptr;
      continue;
    }
    if (v.direction.el_deg >= 0.0) ++out.samples_above;
    if (v.direction.el_deg > highest) {
      highest = v.direction.el_deg;
      highest_jd = v.jd_utc;
    }
    TrackVertex vertex;
    vertex.place = SkyPoint{v.ra_deg, v.dec_deg};
    vertex.mark = 5;
    vertex.tip = clock_text(v.jd_utc) + (v.sunlit ? " sunlit" : " in shadow");
    const bool starts = run == nullptr;
    if (run != nullptr && run_sunlit != v.sunlit) {
      // The new run starts where the old one ends, so that the line is whole.
      const TrackVertex last = run->vertices.back();
      out.tracks.tracks.push_back(Track{});
      run = &out.tracks.tracks.back();
      run->vertices.push_back(last);
    } else if (run == nullptr) {
      out.tracks.tracks.push_back(Track{});
      run = &out.tracks.tracks.back();
    }
    run->shadowed = !v.sunlit;
    run_sunlit = v.sunlit;
    run->vertices.push_back(vertex);

    if (starts || (label_every > 0 && k % static_cast<std::size_t>(label_every) == 0)) {
      out.tracks.labels.push_back(TrackLabel{vertex.place, clock_text(v.jd_utc)});
    }
  }
  const bunlib::ClockTime t = jst(highest_jd);
  out.site_time = SiteTime{site.lon_deg,
                           site.lat_deg,
                           static_cast<std::int32_t>(t.year),
                           static_cast<std::int32_t>(t.month),
                           static_cast<std::int32_t>(t.day),
                           t.hour,
                           t.minute,
                           t.second};
  return out;
}

}  // namespace chart
