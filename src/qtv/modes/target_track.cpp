#include "qtv/modes/target_track.h"

#include "records/run_error.h"

namespace qtv {

bool target_point_setup(Session&) { throw records::RunError("mode 32 is not available yet"); }

void write_ephemeris_sample(Session&, const SeriesSample&) {
  throw records::RunError("mode 19 is not available yet");
}

void write_track_sample(Session&, const SeriesSample&) {
  throw records::RunError("mode 32 is not available yet");
}

}  // namespace qtv
