// SPDX-License-Identifier: GPL-3.0-or-later
// --shower CODE|NAME: a shower of the list (IAU code, English or Japanese
// name) in place of --radec; its radiant is the one for the date, drift
// included.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "command_line/values.h"
#include "qtv/observing/showers.h"

namespace qtv::cli {

// The shower named by --shower's one value; a UsageError naming the option
// when no shower of the list has that code or name.
const observing::Shower& read_shower(const std::vector<std::string>& raw);

// The radiant (J2000 degrees) of --shower for a JST date, or of --radec when
// --shower is not given; a UsageError when both are given, or neither and
// `required`.
struct RadiantChoice {
  double ra_deg = 0.0, dec_deg = 0.0;
  const observing::Shower* shower = nullptr;  // when --shower was given
};
std::optional<RadiantChoice> read_radiant(const std::vector<std::string>& radec,
                                          const std::vector<std::string>& shower,
                                          const command_line::CalendarDate& date, bool required);

}  // namespace qtv::cli
