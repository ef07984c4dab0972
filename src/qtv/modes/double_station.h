// Double-station planning: mode 21 (angles and crossing angle at each typed
// time) and mode 22 (the 19 x 19 map of them around station 1).
#pragma once

#include "qtv/dialogue.h"

namespace qtv {

// Mode 21: the result record on the console, then the same in the file.
void show_mode21_result(Session& session);

// Mode 22: the header and the 19 rows of three-character codes.
void show_mode22_grid(Session& session);

}  // namespace qtv
