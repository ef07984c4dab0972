// The apparent-place chain at the dialogue's current instant: its date and
// clock, the local sidereal time set for them, the site's latitude and the
// equinox. Every mode that converts a direction starts here.
#pragma once

#include "bunlib/common.h"
#include "qtv/apparent_place.h"
#include "qtv/dialogue.h"

namespace qtv {

// The typed JST date and clock of the state, as the library's clock.
bunlib::ClockTime clock_of(const DialogueState& s);

// Apparent azimuth and elevation of the mean place `place` (degrees, for
// the state's equinox) at the current instant.
Horizontal horizontal_now(const DialogueState& s, bunlib::RaDec place);

// Mean place for the state's equinox of the apparent direction `direction`
// at the current instant.
bunlib::RaDec mean_place_now(const DialogueState& s, Horizontal direction);

}  // namespace qtv
