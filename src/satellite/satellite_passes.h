// SPDX-License-Identifier: GPL-3.0-or-later
// Passes of a satellite over a site, and its track sampled at even steps.
//
// A pass runs from the satellite's rise above a limiting elevation to its
// set below it. The search samples the elevation every 10 s (20 s beyond a
// period of 225 minutes); a sign change is narrowed by bisection to 1 ms,
// and a peak between samples that stays below the limit is looked at by
// golden-section search, so passes that only graze the limit are found as
// well. The highest point is found by golden-section search to about 1 ms
// around the highest sample. Elevations are geometric (no refraction, which
// raises a satellite on the horizon by about half a degree).
//
// The visible part of a pass is where the satellite can be seen
// (`can_be_seen`: sunlit, the penumbra counting as lit, not below the
// horizon, the Sun below -6 degrees at the site) and stands at or above the
// limit. The pass is sampled every 10 s (and at rise, highest point and
// set); the first and the last sample seen are carried out to the
// boundaries by bisection to 1 ms, so the part appears and vanishes where a
// second-by-second track would show it (a lit spell shorter than the
// sampling step between two unseen samples can be missed). A pass rarely
// has two visible parts (a long pass of a high satellite across the
// Earth's shadow, a geostationary one up for several nights); the part
// given then runs from the first appearance to the last vanishing, and
// `visible_parts` says so. The highest elevation of the part is exact (a
// pass's elevation rises to its highest point and falls after it; over the
// whole span where there are two parts); the brightest magnitude is the
// brightest of the part's moments 1 s apart, both ends included, where the
// satellite can be seen.
//
// The track's instants lie on a grid of whole milliseconds from `from`:
// from + k * step, counted as integers, so the end is a sample exactly when
// it falls on the grid, whatever the rounding of the Julian Dates.
#pragma once

#include <optional>
#include <vector>

#include "satellite/satellite_view.h"
#include "satellite/sgp4.h"

namespace qtv::observing {

struct PassRequest {
  GeodeticPoint site;
  double from_jd_utc = 0.0;
  double to_jd_utc = 0.0;
  double min_el_deg = 0.0;
  std::optional<double> standard_magnitude;
};

struct PassPoint {
  double jd_utc = 0.0;
  Direction direction;
};

struct Pass {
  PassPoint rise, culmination, set;
  bool risen_at_start = false;  // already up at the window's start: rise is that start
  bool up_at_end = false;       // still up at the window's end: set is that end
  bool visible = false;         // a visible part exists
  // The visible part: where it appears and vanishes (the first appearance
  // and the last vanishing where there are two parts).
  std::optional<PassPoint> visible_start, visible_end;
  int visible_parts = 0;  // how many separate parts are seen (0: none)
  std::optional<double> visible_max_el_deg;
  std::optional<double> magnitude;  // brightest while visible, with a standard magnitude
};

struct PassSearch {
  std::vector<Pass> passes;
  // Where the model stopped giving positions (decay), the passes before it.
  std::optional<Fault> error;
  double error_jd_utc = 0.0;
};

PassSearch find_passes(const Sgp4Model& model, const PassRequest& request);

struct TrackRequest {
  GeodeticPoint site;
  double from_jd_utc = 0.0;
  double to_jd_utc = 0.0;
  double step_seconds = 10.0;
  std::optional<double> standard_magnitude;
};

struct Track {
  std::vector<SatelliteView> samples;  // from, from + step, ... up to `to` included
  std::optional<Fault> error;          // the model stopped here (decay)
  double error_jd_utc = 0.0;
};

// Number of samples a track request makes: the span and the step each
// rounded to whole milliseconds, span / step + 1 (0 when `to` is before
// `from` or the step rounds to no millisecond).
long track_sample_count(const TrackRequest& request);

Track sample_track(const Sgp4Model& model, const TrackRequest& request);

}  // namespace qtv::observing
