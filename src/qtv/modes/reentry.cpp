#include "qtv/modes/reentry.h"

#include "records/run_error.h"

namespace qtv {

void run_reentry_track(Session&) { throw records::RunError("mode 33 is not available yet"); }

}  // namespace qtv
