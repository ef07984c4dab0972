// Target-point track (mode 32) as a star-chart overlay, and ephemeris
// records of a fixed direction (mode 19).
#pragma once

#include "qtv/dialogue.h"
#include "qtv/modes/conversion.h"

namespace qtv {

// Mode 32's set-up before the output file: the site and target prompts,
// the geometry and the result line. Returns false when the run is to end.
bool target_point_setup(Session& session);

// One sample of mode 19: an ephemeris record.
void write_ephemeris_sample(Session& session, const SeriesSample& sample);

// One sample of mode 32: pass 1 the track line, pass 2 the labels.
void write_track_sample(Session& session, const SeriesSample& sample);

}  // namespace qtv
