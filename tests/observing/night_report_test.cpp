// SPDX-License-Identifier: GPL-3.0-or-later
// The night and the shower list as JSON, CSV and tables: the keys the
// command line promises, nulls where an event does not happen, JST times
// with their offset, and numbers that read back exactly.

#include "qtv/reports/night_report.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using namespace qtv::observing;
using namespace qtv::reports;

NightPlan geminids(NightRequest& r) {
  r.site = {139.7454, 35.6586, 0.0};
  r.year = 2026;
  r.month = 12;
  r.day = 14;
  r.shower = *find_shower("GEM");
  r.limiting_magnitude = 6.0;
  return plan_night(r);
}

TEST(NightReportTest, JsonHasEveryKeyInOrderWithNullForAMissingMoonrise) {
  NightRequest r;
  const NightPlan plan = geminids(r);
  const std::string json = night_json(plan);
  std::size_t at = 0;
  for (const char* key :
       {"\"sunset\":\"2026-12-14T16:28:", "\"sunrise\":\"2026-12-15T06:4",
        "\"civil_dusk\":", "\"nautical_dusk\":", "\"astronomical_dusk\":", "\"civil_dawn\":",
        "\"nautical_dawn\":", "\"astronomical_dawn\":", "\"moonrise\":null",
        "\"moonset\":\"2026-12-14T21:0", "\"moon_illuminated_fraction\":0.25",
        "\"moon_phase_angle_deg\":119.", "\"hours\":[{\"time\":\"2026-12-14T17:00:00+09:00\"",
        "\"sun_el_deg\":", "\"moon_el_deg\":", "\"radiant_el_deg\":", "\"moon_radiant_sep_deg\":",
        "\"expected_rate\":", "\"best\":false"}) {
    const std::size_t found = json.find(key, at);
    ASSERT_NE(found, std::string::npos) << key << "\n" << json;
    at = found;
  }
  EXPECT_EQ(json.back(), '\n');
  EXPECT_EQ(json.substr(json.size() - 4), "}]}\n");
}

TEST(NightReportTest, CsvHasAHeadingAndAnHourALineWithExactNumbers) {
  NightRequest r;
  const NightPlan plan = geminids(r);
  const std::string csv = night_csv(plan);
  EXPECT_EQ(csv.substr(0, csv.find('\n')),
            "time,sun_el_deg,moon_el_deg,radiant_el_deg,moon_radiant_sep_deg,expected_rate,best");
  std::size_t lines = 0;
  for (char c : csv) lines += c == '\n';
  EXPECT_EQ(lines, plan.hours.size() + 1);
  // The second field of the first hour reads back as the same double.
  const std::size_t row = csv.find('\n') + 1;
  const std::size_t comma = csv.find(',', row);
  EXPECT_EQ(std::strtod(csv.c_str() + comma + 1, nullptr), plan.hours[0].sun_el_deg);
}

TEST(NightReportTest, NumbersAreShortestExactAndTimesCarryTheOffset) {
  for (double v : {0.0, 10.0, -6.565403752159997, 0.1, 1e-7, 123456.789, 150.0}) {
    EXPECT_EQ(std::strtod(number_text(v).c_str(), nullptr), v) << v;
  }
  EXPECT_EQ(number_text(10.0), "10");
  EXPECT_EQ(number_text(0.25), "0.25");
  // 2026-12-14 15:00 UTC is midnight JST of the 15th.
  EXPECT_EQ(iso_jst(julian_date(2026, 12, 14, 15.0)), "2026-12-15T00:00:00+09:00");
  EXPECT_EQ(iso_jst(julian_date(2026, 12, 31, 14.0) + 59.6 / 86400.0), "2026-12-31T23:01:00+09:00");
}

TEST(NightReportTest, TablesInBothLanguagesMarkTheBestHours) {
  NightRequest r;
  const NightPlan plan = geminids(r);
  const std::string ja = night_table(r, plan, Lang::ja);
  const std::string en = night_table(r, plan, Lang::en);
  EXPECT_NE(ja.find("ふたご座流星群 (GEM)"), std::string::npos);
  EXPECT_NE(ja.find("日没"), std::string::npos);
  EXPECT_NE(ja.find("月の入り"), std::string::npos);
  EXPECT_NE(en.find("Geminids (GEM)"), std::string::npos);
  EXPECT_NE(en.find("Astronomical dusk"), std::string::npos);
  std::size_t marked = 0;
  for (const NightHour& h : plan.hours) marked += h.best;
  std::size_t stars = 0;
  for (std::size_t p = en.find("     *\n"); p != std::string::npos; p = en.find("     *\n", p + 1))
    ++stars;
  EXPECT_EQ(stars, marked);
  EXPECT_GT(marked, 0u);
}

TEST(NightReportTest, ShowerListOfADateWithItsSourcesAndTheNextYearsMaximum) {
  const std::string table = showers_table(2026, 12, 30, Lang::en);
  EXPECT_NE(table.find("QUA"), std::string::npos);
  EXPECT_NE(table.find("2027-01-03"), std::string::npos);  // the coming maximum
  EXPECT_EQ(table.find("GEM"), std::string::npos);         // over by the 20th
  EXPECT_NE(table.find("IAU Meteor Data Center"), std::string::npos);
  const std::string ja = showers_table(2026, 12, 14, Lang::ja);
  EXPECT_NE(ja.find("ふたご座流星群"), std::string::npos);
  EXPECT_NE(ja.find("とも座・ほ座流星群 (移動なし)"), std::string::npos);
  const std::string json = showers_json(2026, 4, 20);
  EXPECT_NE(json.find("\"code\":\"LYR\""), std::string::npos);
  EXPECT_NE(json.find("\"code\":\"PPU\""), std::string::npos);
  EXPECT_NE(json.find("\"zhr\":null"), std::string::npos);  // pi-Puppids: variable
}

}  // namespace
