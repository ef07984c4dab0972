// A prompt answered by a line of numbers that must all be read: the date,
// time and hour-range prompts. A mistyped line (1998/5/5, 4:30, 4時30分)
// would otherwise give zeros in silence and a wrong result that looks
// right, so it is refused and the question asked again.
#pragma once

#include <string_view>

#include "qtv/number_line.h"
#include "records/units.h"

namespace qtv {

// Writes `prompt` (left open) and reads a number line (A80). While the line
// holds a token that does not convert, writes one notice naming the first
// such token and asks again; nothing else is written. An empty line is
// returned like any other (count 0). At the end of input a RunError naming
// `what`.
NumberLine ask_number_line(records::InputUnit& in, records::OutputUnit& out,
                           std::string_view prompt, std::string_view what);

}  // namespace qtv
