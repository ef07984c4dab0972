// SPDX-License-Identifier: GPL-3.0-or-later
// The base's calendar, Julian Dates and civil time, held to published
// values (Meeus's worked examples) and, where liberfa-dev is installed, to
// ERFA's eraCal2jd and eraJd2cal over a span of dates.
#include "base/calendar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/civil_time.h"

#ifdef QTV_HAVE_ERFA
#include <erfa.h>
#endif

namespace {

using namespace qtv::base;

// Meeus, Astronomical Algorithms (2nd ed.), example 7.a and the table of
// ch. 7 (Gregorian dates), and J2000.0.
TEST(JulianDate, MeeusWorkedExamples) {
  struct Case {
    int year, month;
    double day;
    double jd;
  };
  const Case cases[] = {{1957, 10, 4.81, 2436116.31}, {2000, 1, 1.5, 2451545.0},
                        {1999, 1, 1.0, 2451179.5},    {1987, 1, 27.0, 2446822.5},
                        {1987, 6, 19.5, 2446966.0},   {1988, 1, 27.0, 2447187.5},
                        {1988, 6, 19.5, 2447332.0},   {1900, 1, 1.0, 2415020.5},
                        {1600, 1, 1.0, 2305447.5},    {1600, 12, 31.0, 2305812.5}};
  for (const Case& c : cases) {
    EXPECT_NEAR(julian_date(c.year, c.month, c.day), c.jd, 1e-8) << c.year << "-" << c.month;
  }
  // 1957 October 4.81 back to its calendar date (example 7.c).
  const CalendarTime back = calendar_of(2436116.31);
  EXPECT_EQ(back.year, 1957);
  EXPECT_EQ(back.month, 10);
  EXPECT_EQ(back.day, 4);
  EXPECT_NEAR(back.hours, 0.81 * 24.0, 1e-6);
}

TEST(JulianDate, ClockRoundsToTheMillisecond) {
  // 12:00:00 UTC of 2018-01-21 is 4 microseconds off any double near it:
  // the clock shows the whole second, not 11:59:59.99999.
  const double jd = julian_date(2018, 1, 21, 12.0, 0.0, 0.0);
  const DateClock c = clock_of_julian_date(jd - 1e-11);
  EXPECT_EQ(c.year, 2018.0);
  EXPECT_EQ(c.month, 1.0);
  EXPECT_EQ(c.day, 21.0);
  EXPECT_EQ(c.hour, 12.0);
  EXPECT_EQ(c.minute, 0.0);
  EXPECT_EQ(c.second, 0.0);
  // Just before midnight rounds into the next day, the date with it.
  const DateClock m = clock_of_julian_date(julian_date(2024, 2, 29, 23, 59, 59.9999));
  EXPECT_EQ(m.month, 3.0);
  EXPECT_EQ(m.day, 1.0);
  EXPECT_EQ(m.hour, 0.0);
}

#ifdef QTV_HAVE_ERFA
TEST(JulianDate, AgreesWithErfaOverFourCenturies) {
  for (int year = 1800; year <= 2200; year += 7) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= month_length(year, month); day += 9) {
        double djm0 = 0.0, djm = 0.0;
        ASSERT_EQ(eraCal2jd(year, month, day, &djm0, &djm), 0);
        ASSERT_EQ(julian_date(year, month, day), djm0 + djm) << year << "-" << month << "-" << day;
        int iy = 0, im = 0, id = 0;
        double fd = 0.0;
        ASSERT_EQ(eraJd2cal(djm0, djm + 0.3, &iy, &im, &id, &fd), 0);
        const CalendarTime c = calendar_of(julian_date(year, month, day) + 0.3);
        EXPECT_EQ(c.year, iy);
        EXPECT_EQ(c.month, im);
        EXPECT_EQ(c.day, id);
        EXPECT_NEAR(c.hours, fd * 24.0, 1e-6);
      }
    }
  }
}
#endif

TEST(Calendar, DaysOfMonthsAndLeapYears) {
  EXPECT_TRUE(is_calendar_day(2024, 2, 29));
  EXPECT_FALSE(is_calendar_day(2023, 2, 29));
  EXPECT_FALSE(is_calendar_day(1900, 2, 29));  // a century not divisible by 400
  EXPECT_TRUE(is_calendar_day(2000, 2, 29));
  EXPECT_FALSE(is_calendar_day(2018, 2, 30));
  EXPECT_FALSE(is_calendar_day(2018, 2, 31));
  EXPECT_FALSE(is_calendar_day(2026, 4, 31));
  EXPECT_FALSE(is_calendar_day(2026, 13, 1));
  EXPECT_FALSE(is_calendar_day(0, 1, 1));
  EXPECT_TRUE(is_calendar_day(9999, 12, 31));
  // Day counts: 1970-01-01 is day 0, 2000-03-01 day 11017 (known Unix days).
  EXPECT_EQ(days_from_civil(1970, 1, 1), 0);
  EXPECT_EQ(days_from_civil(2000, 3, 1), 11017);
  EXPECT_EQ(days_from_civil(1969, 12, 31), -1);
  const CalendarDate d = add_days({2024, 2, 28}, 2);
  EXPECT_EQ(d.month, 3);
  EXPECT_EQ(d.day, 1);
  // The day count and the Julian Date count the same days.
  for (long long n = -200000; n <= 200000; n += 997) {
    const CalendarDate c = civil_from_days(n);
    EXPECT_EQ(julian_date(c.year, c.month, c.day), 2440587.5 + static_cast<double>(n));
  }
}

TEST(CivilTime, JstAndOffsets) {
  // 2026-12-14T02:00 JST is 2026-12-13T17:00 UTC.
  const CivilInstant jst{{2026, 12, 14}, {2, 0, 0}};
  EXPECT_EQ(utc_julian_date(jst), julian_date(2026, 12, 13, 17.0));
  EXPECT_EQ(utc_julian_date_of_jst(2026, 12, 14, 2.0), julian_date(2026, 12, 13, 17.0));
  const CivilInstant utc = at_offset(jst, 0);
  EXPECT_EQ(utc.date.day, 13);
  EXPECT_EQ(utc.clock.hour, 17);
  // -05:30 of 2026-01-01 20:00 is 2026-01-02 10:30 JST.
  const CivilInstant west{{2026, 1, 1}, {20, 0, 0}, 0.0, -330};
  const CivilInstant in_jst = at_offset(west, kJstOffsetMinutes);
  EXPECT_EQ(in_jst.date.day, 2);
  EXPECT_EQ(in_jst.clock.hour, 10);
  EXPECT_EQ(in_jst.clock.minute, 30);
  EXPECT_NEAR(utc_julian_date(west), utc_julian_date(in_jst), 1e-9);
  // The JST date of an instant: 15:00 UTC is midnight JST.
  EXPECT_EQ(jst_date_of(julian_date(2026, 3, 9, 15.0)).day, 10);
  EXPECT_EQ(jst_date_of(julian_date(2026, 3, 9, 14.99)).day, 9);
  const DateClock c = civil_clock_of(julian_date(2026, 3, 9, 15.5));
  EXPECT_EQ(c.day, 10.0);
  EXPECT_EQ(c.hour, 0.0);
  EXPECT_EQ(c.minute, 30.0);
}

// The one clock check: a time of day (whole seconds, before 24 h) and the
// console's clock counted on past midnight (fractions, up to 48 h).
TEST(Calendar, ClockChecks) {
  const struct {
    double hour, minute, second;
    bool counted_on;
  } cases[] = {
      {0, 0, 0, true},       {23, 59, 59, true},     {24, 0, 0, true},   {47, 59, 59.5, true},
      {2.5, 30.25, 0, true}, {48, 0, 0, false},      {-1, 0, 0, false},  {3, 60, 0, false},
      {3, 0, 60, false},     {3, -0.5, 0, false},    {NAN, 0, 0, false}, {3, 0, INFINITY, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.hour) + " " + std::to_string(c.minute) + " " +
                 std::to_string(c.second));
    EXPECT_EQ(is_clock_counted_on(c.hour, c.minute, c.second), c.counted_on);
  }
  EXPECT_TRUE(is_time_of_day(23, 59, 59));
  EXPECT_FALSE(is_time_of_day(24, 0, 0));
  EXPECT_FALSE(is_time_of_day(12, 60, 0));
}

}  // namespace
