// Satellite re-entry track (mode 33): "KIDO.dat" in, "KIDO.ADF" out.
#pragma once

#include <string>
#include <string_view>

#include "qtv/dialogue.h"

namespace qtv {

// The whole mode; the run ends after it. Reads the trajectory file three
// times and writes the overlay file: the track line, one label per point,
// one comment record per point.
void run_reentry_track(Session& session);

// A point's ten-byte label: its eight-byte time text, then the first two
// characters of the apparent magnitude written F3.0 with "+" for a leading
// blank ("+3" for 3.4, "-0" for -0.2, "12" for 12.2, "**" from -9.5 down
// and from 99.5 up). magnitude must be finite.
std::string magnitude_label_text(std::string_view time8, double magnitude);

}  // namespace qtv
