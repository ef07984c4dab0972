// The label text of a re-entry track point, apart for its tests: not part
// of the modes' interface.
#pragma once

#include <string>
#include <string_view>

namespace qtv {

// A point's ten-byte label: its eight-byte time text, then the first two
// characters of the apparent magnitude written F3.0 with "+" for a leading
// blank ("+3" for 3.4, "-0" for -0.2, "12" for 12.2, "**" from -9.5 down
// and from 99.5 up). magnitude must be finite.
std::string magnitude_label_text(std::string_view time8, double magnitude);

}  // namespace qtv
