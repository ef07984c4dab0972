// SPDX-License-Identifier: GPL-3.0-or-later
// The sky track of a satellite over a site, computed from its element set,
// as tracks for the star chart: the sunlit part solid, the part in the
// Earth's shadow dashed, the time (JST) written along the track, and the
// site and time of the horizon.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chart/horizon.h"
#include "chart/tracks.h"
#include "command_line/values.h"
#include "satellite/element_set.h"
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
// `japanese`: the tooltips' words.
SatelliteChartTracks satellite_chart_tracks(const qtv::observing::Track& track,
                                            const qtv::observing::GeodeticPoint& site,
                                            int label_every, bool japanese = true);

// One pass of a satellite from a catalogue of element sets: the passes
// above the horizon from `from` to `to` are found, and pass `pass` (from 1)
// is sampled from its rise to its set, so the horizon, the cardinal points
// and the Moon and planets stand as they are at its highest point, not at
// some other pass's. The catalogue serves every good set: a bad set is
// skipped with a warning, unless it is the one asked for. Where it appears
// and vanishes (the visible part) is labelled on the track.
struct SatellitePassRequest {
  std::string elements;   // the element file's text
  std::string file_name;  // as typed, for messages
  std::string query;      // --sat: a catalogue number, a name or a part of one
  qtv::observing::GeodeticPoint site;
  double from_jd_utc = 0.0, to_jd_utc = 0.0;
  double step_seconds = 10.0;
  int pass = 1;
  bool japanese = true;
};
struct SatellitePassChart {
  SatelliteChartTracks sky;
  std::string satellite_name;
  qtv::observing::Pass pass;
  int pass_count = 0;  // passes found in the span
  std::string title;   // the satellite, the pass's times and its number
  std::vector<command_line::Message> warnings;  // sets skipped, stale elements, several sets
};
// Throws command_line::UsageError for a --sat that fits several
// satellites or a --pass past the last pass, chart::FileFault for what the
// file does not give (no such satellite, its set bad, no pass at all).
SatellitePassChart satellite_pass_chart(const SatellitePassRequest& request);

}  // namespace chart
