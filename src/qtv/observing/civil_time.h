// Julian Dates and calendar clock times (proleptic Gregorian calendar), for
// the satellite computations that take their instants as UTC Julian Dates.
#pragma once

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

}  // namespace qtv::observing
