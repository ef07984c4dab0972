#include "qtv/modes/sky.h"

namespace qtv {

bunlib::ClockTime clock_of(const DialogueState& s) {
  return {s.year, s.month, s.day, s.hour, s.minute, s.second};
}

Horizontal horizontal_now(const DialogueState& s, bunlib::RaDec place) {
  return equatorial_to_horizontal(s.equinox, clock_of(s), s.local_sidereal_time, s.site.latitude,
                                  place);
}

bunlib::RaDec mean_place_now(const DialogueState& s, Horizontal direction) {
  return horizontal_to_equatorial(s.equinox, clock_of(s), s.local_sidereal_time, s.site.latitude,
                                  direction);
}

}  // namespace qtv
