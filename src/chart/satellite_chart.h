// SPDX-License-Identifier: GPL-3.0-or-later
// The sky track of a satellite over a site, computed from its element set,
// as tracks for the star chart: the sunlit part solid, the part in the
// Earth's shadow dashed, the time (JST) written along the track, and the
// site and time of the horizon.
#pragma once

#include <optional>
#include <string>

#include "chart/horizon.h"
#include "chart/tracks.h"
#include "satellite/satellite_passes.h"

namespace chart {

struct SatelliteChartTracks {
  TrackSet tracks;
  SiteTime site_time;     // the site, and the moment the satellite stands highest
  int samples_above = 0;  // samples above the horizon
};

// The samples of `track` above -1 degree, split where the sunlight changes
// and where the satellite dips below; a time label every `label_every`
// samples and at the first sample of each run.
SatelliteChartTracks satellite_chart_tracks(const qtv::observing::Track& track,
                                            const qtv::observing::GeodeticPoint& site,
                                            int label_every);

}  // namespace chart
