// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/calendar.h"

#include <cmath>

namespace qtv::base {

bool is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int month_length(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap_year(year) ? 29 : kDays[month - 1];
}

bool is_calendar_day(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= month_length(year, month);
}

bool is_calendar_day(CalendarDate date) { return is_calendar_day(date.year, date.month, date.day); }

bool is_clock_counted_on(double hour, double minute, double second) {
  // Written so that a NaN fails every comparison.
  return hour >= 0.0 && hour < 48.0 && minute >= 0.0 && minute < 60.0 && second >= 0.0 &&
         second < 60.0;
}

bool is_time_of_day(int hour, int minute, int second) {
  return hour <= 23 && is_clock_counted_on(hour, minute, second);
}

// Counted by eras of 400 years (146097 days) from 0000-03-01, so that
// February ends a counted year.
long long days_from_civil(int year, int month, int day) {
  const long long y = static_cast<long long>(year) - (month <= 2 ? 1 : 0);
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long year_of_era = y - era * 400;
  const long long day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long long day_of_era =
      year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

CalendarDate civil_from_days(long long days) {
  const long long z = days + 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long day_of_era = z - era * 146097;
  const long long year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const long long day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const long long mp = (5 * day_of_year + 2) / 153;
  const long long d = day_of_year - (153 * mp + 2) / 5 + 1;
  const long long m = mp < 10 ? mp + 3 : mp - 9;
  const long long y = year_of_era + era * 400 + (m <= 2 ? 1 : 0);
  return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

CalendarDate add_days(CalendarDate date, long long days) {
  return civil_from_days(days_from_civil(date.year, date.month, date.day) + days);
}

double julian_date(int year, int month, double day, double hour, double minute, double second) {
  // Day number of the date's 0h counted from March of the year, so that the
  // leap day falls at the end of the counted year.
  long y = year;
  long m = month;
  if (m <= 2) {
    y -= 1;
    m += 12;
  }
  const long a = y / 100 - (y < 0 && y % 100 != 0 ? 1 : 0);
  const long b = 2 - a + a / 4;
  const double jd0 = std::floor(365.25 * static_cast<double>(y + 4716)) +
                     std::floor(30.6001 * static_cast<double>(m + 1)) + static_cast<double>(b) -
                     1524.5;
  return jd0 + day + (hour + (minute + second / 60.0) / 60.0) / 24.0;
}

namespace {

// Meeus's inverse for the whole day number z (the Julian Date + 0.5 cut
// to a whole number).
CalendarDate date_of_day_number(double z) {
  const double alpha = std::floor((z - 1867216.25) / 36524.25);
  const double a = z + 1.0 + alpha - std::floor(alpha / 4.0);
  const double b = a + 1524.0;
  const double c = std::floor((b - 122.1) / 365.25);
  const double d = std::floor(365.25 * c);
  const double e = std::floor((b - d) / 30.6001);
  const double day = b - d - std::floor(30.6001 * e);
  const double month = e < 14.0 ? e - 1.0 : e - 13.0;
  const double year = month > 2.0 ? c - 4716.0 : c - 4715.0;
  return {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

}  // namespace

CalendarTime calendar_of(double jd) {
  const double shifted = jd + 0.5;
  const double z = std::floor(shifted);
  const CalendarDate date = date_of_day_number(z);
  return {date.year, date.month, date.day, (shifted - z) * 24.0};
}

DateClock clock_of_julian_date(double jd) {
  // Whole milliseconds from the day's 0h keep the clock from showing
  // 59.99996 seconds for a whole minute.
  const double shifted = jd + 0.5;
  double z = std::floor(shifted);
  double milli = std::round((shifted - z) * 86400e3);
  if (milli >= 86400e3) {
    milli -= 86400e3;
    z += 1.0;
  }
  const CalendarDate date = date_of_day_number(z);
  const double hour = std::floor(milli / 3600e3);
  const double minute = std::floor((milli - hour * 3600e3) / 60e3);
  const double second = (milli - hour * 3600e3 - minute * 60e3) / 1e3;
  return {static_cast<double>(date.year),
          static_cast<double>(date.month),
          static_cast<double>(date.day),
          hour,
          minute,
          second};
}

}  // namespace qtv::base
