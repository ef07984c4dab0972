// Satellite re-entry track (mode 33): "KIDO.dat" in, "KIDO.ADF" out.
#pragma once

#include "qtv/dialogue.h"

namespace qtv {

// The whole mode; the run ends after it.
void run_reentry_track(Session& session);

}  // namespace qtv
