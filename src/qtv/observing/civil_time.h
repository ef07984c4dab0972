// SPDX-License-Identifier: GPL-3.0-or-later
// Julian Dates and calendar clock times (proleptic Gregorian calendar), for
// the satellite computations that take their instants as UTC Julian Dates.
#pragma once

#include <optional>
#include <string_view>

#include "bunlib/common.h"

namespace qtv::observing {

// Julian Date of a calendar date and clock time (any time scale; the result
// is in the same scale). Month 1..12; the day, hour, minute and second may
// carry fractions or run past their ranges.
double julian_date(int year, int month, double day, double hour = 0.0, double minute = 0.0,
                   double second = 0.0);

// The calendar date and clock time of a Julian Date, the second rounded to
// the millisecond so that 12:00:00 does not come out as 11:59:59.99996.
bunlib::ClockTime clock_of_julian_date(double jd);

// Hours JST is ahead of UTC.
inline constexpr double kJstOffsetHours = 9.0;

// The UTC Julian Date of a time typed as 2026-12-14T02:00[:SS[.fff]] with
// an optional zone: none is JST, Z is UTC, +HH:MM or -HH:MM an offset from
// UTC. No value when the text has another form or a field out of range.
std::optional<double> read_time_text(std::string_view text);

}  // namespace qtv::observing
