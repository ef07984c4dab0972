#include "qtv/modes/time_series.h"

#include "qtv/sidereal.h"

namespace qtv {

bool run_time_series(Session& session, const SeriesPlan& plan, ModeRun& mode) {
  DialogueState& s = session.state;
  const auto range = ask_hour_range(session);
  if (!range) return false;
  const std::int32_t first_hour = range->first_hour;
  const std::int32_t last_hour = range->last_hour;
  s.second = 0.0;

  mode.write_headers(session);

  for (int pass = 1; pass <= plan.passes; ++pass) {
    // A 64-bit counter: the last hour may be the largest 32-bit integer.
    for (std::int64_t h = first_hour; h <= last_hour; ++h) {
      s.hour = static_cast<double>(h);
      if (h > first_hour) session.file().blank();
      for (std::int32_t m = 0; m <= plan.last_minute; m += plan.step_minutes) {
        s.minute = m;
        s.local_sidereal_time =
            local_sidereal_time(s.site_sidereal_offset, s.hour, s.minute, s.second);
        mode.write_sample(session, {pass, static_cast<std::int32_t>(h), m, first_hour, last_hour,
                                    plan.last_minute});
      }
    }
  }
  return true;
}

}  // namespace qtv
