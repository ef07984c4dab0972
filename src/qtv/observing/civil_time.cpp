// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtv/observing/civil_time.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace qtv::observing {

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

bunlib::ClockTime clock_of_julian_date(double jd) {
  // Whole milliseconds from the day's 0h (a Julian Date of today carries
  // about 40 microseconds) keep the clock from showing 59.99996 seconds
  // for a whole minute.
  const double shifted = jd + 0.5;
  double z = std::floor(shifted);
  double milli = std::round((shifted - z) * 86400e3);
  if (milli >= 86400e3) {
    milli -= 86400e3;
    z += 1.0;
  }
  const double alpha = std::floor((z - 1867216.25) / 36524.25);
  const double a = z + 1.0 + alpha - std::floor(alpha / 4.0);
  const double b = a + 1524.0;
  const double c = std::floor((b - 122.1) / 365.25);
  const double d = std::floor(365.25 * c);
  const double e = std::floor((b - d) / 30.6001);
  const double day = b - d - std::floor(30.6001 * e);
  const double month = e < 14.0 ? e - 1.0 : e - 13.0;
  const double year = month > 2.0 ? c - 4716.0 : c - 4715.0;
  const double hour = std::floor(milli / 3600e3);
  const double minute = std::floor((milli - hour * 3600e3) / 60e3);
  const double second = (milli - hour * 3600e3 - minute * 60e3) / 1e3;
  return {year, month, day, hour, minute, second};
}

std::optional<double> read_time_text(std::string_view view) {
  const std::string text(view);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, used = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d%n", &year, &month, &day, &hour, &minute,
                  &used) != 5 ||
      used != 16) {
    return std::nullopt;
  }
  std::string rest = text.substr(static_cast<std::size_t>(used));
  double second = 0.0;
  if (!rest.empty() && rest[0] == ':') {
    // Two digits, then a fraction if any.
    std::size_t k = 1;
    while (k < rest.size() && ((rest[k] >= '0' && rest[k] <= '9') || rest[k] == '.')) ++k;
    const std::string digits = rest.substr(1, k - 1);
    if (digits.size() < 2 || digits[0] == '.' || digits[1] == '.' ||
        (digits.size() > 2 &&
         (digits[2] != '.' || digits.size() == 3 || digits.find('.', 3) != std::string::npos))) {
      return std::nullopt;
    }
    second = std::strtod(digits.c_str(), nullptr);
    rest = rest.substr(k);
  }
  double offset_hours = kJstOffsetHours;
  if (rest == "Z") {
    offset_hours = 0.0;
  } else if (!rest.empty()) {
    int oh = 0, om = 0, n = 0;
    if (rest.size() != 6 || (rest[0] != '+' && rest[0] != '-') ||
        std::sscanf(rest.c_str() + 1, "%2d:%2d%n", &oh, &om, &n) != 2 || n != 5 || oh > 14 ||
        om > 59) {
      return std::nullopt;
    }
    offset_hours = (rest[0] == '-' ? -1.0 : 1.0) * (oh + om / 60.0);
  }
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 ||
      minute < 0 || minute > 59 || second >= 60.0) {
    return std::nullopt;
  }
  return julian_date(year, month, day, hour - offset_hours, minute, second);
}

}  // namespace qtv::observing
