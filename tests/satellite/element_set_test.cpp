// SPDX-License-Identifier: GPL-3.0-or-later
// The element-set reader: the forms it takes and every refusal naming its
// line and field.
#include "qtv/observing/element_set.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace {

using qtv::observing::ElementSet;
using qtv::observing::ElementSetError;
using qtv::observing::parse_element_sets;
using qtv::observing::pick_element_set;
using qtv::observing::read_catalogue_number;

const std::string kIssLine1 =
    "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992";
const std::string kIssLine2 =
    "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614";
const std::string kMolniyaLine1 =
    "1 13070U 82015A   18019.33649993  .00000405  00000-0 -24669-3 0  9992";
const std::string kMolniyaLine2 =
    "2 13070  62.4528 108.1401 7349782 265.0722  44.8738  2.00563378262951";

std::vector<ElementSet> read_all(const std::string& text) {
  auto result = parse_element_sets(text);
  if (auto* error = std::get_if<ElementSetError>(&result)) {
    ADD_FAILURE() << "line " << error->line << ": " << error->field << ": " << error->message;
    return {};
  }
  return std::get<std::vector<ElementSet>>(result);
}

// A line with one column range replaced and its checksum made right again.
std::string with_columns(std::string line, std::size_t first, const std::string& text) {
  line.replace(first - 1, text.size(), text);
  line[68] = static_cast<char>('0' + qtv::observing::element_line_checksum(line));
  return line;
}

TEST(ElementSetReader, ReadsEveryFieldOfAThreeLineSet) {
  const auto sets = read_all("ISS (ZARYA)\n" + kIssLine1 + "\n" + kIssLine2 + "\n");
  ASSERT_EQ(sets.size(), 1u);
  const ElementSet& s = sets[0];
  EXPECT_EQ(s.name, "ISS (ZARYA)");
  EXPECT_EQ(s.catalogue_number, 25544);
  EXPECT_EQ(s.classification, 'U');
  EXPECT_EQ(s.designator, "98067A");
  EXPECT_EQ(s.epoch_year, 2018);
  EXPECT_DOUBLE_EQ(s.epoch_day, 20.89808844);
  // 2018 January 20.89808844 UTC.
  EXPECT_EQ(s.epoch_jd_whole, 2458138.5);
  EXPECT_NEAR(s.epoch_jd_fraction, 0.89808844, 1e-15);
  EXPECT_DOUBLE_EQ(s.mean_motion_dot, 0.00002078);
  EXPECT_DOUBLE_EQ(s.mean_motion_ddot, 0.0);
  EXPECT_DOUBLE_EQ(s.bstar, 0.38550e-4);
  EXPECT_EQ(s.element_number, 999);
  EXPECT_DOUBLE_EQ(s.inclination_deg, 51.6424);
  EXPECT_DOUBLE_EQ(s.raan_deg, 32.9776);
  EXPECT_DOUBLE_EQ(s.eccentricity, 0.0003646);
  EXPECT_DOUBLE_EQ(s.arg_perigee_deg, 28.7227);
  EXPECT_DOUBLE_EQ(s.mean_anomaly_deg, 39.5332);
  EXPECT_DOUBLE_EQ(s.mean_motion_rev_per_day, 15.54190080);
  EXPECT_EQ(s.revolution_number, 9561);  // column 69 is the checksum
  EXPECT_EQ(s.first_line, 2);
}

TEST(ElementSetReader, TakesTwoLineSetsCrLfBlankLinesAndTheZeroNamePrefix) {
  const std::string text = "\r\n" + kIssLine1 + "\r\n" + kIssLine2 + "\r\n\r\n0 MOLNIYA 1-53\r\n" +
                           kMolniyaLine1 + "\r\n" + kMolniyaLine2;  // no final line end
  const auto sets = read_all(text);
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets[0].name, "");
  EXPECT_EQ(sets[0].first_line, 2);
  EXPECT_EQ(sets[1].name, "MOLNIYA 1-53");
  EXPECT_DOUBLE_EQ(sets[1].bstar, -0.24669e-3);
  EXPECT_DOUBLE_EQ(sets[1].eccentricity, 0.7349782);
}

TEST(ElementSetReader, EpochYearsAndAlphaFiveNumbers) {
  struct Case {
    std::string year;
    int expected;
  };
  for (const Case& c : {Case{"57", 1957}, Case{"99", 1999}, Case{"00", 2000}, Case{"56", 2056}}) {
    const auto sets = read_all(with_columns(kIssLine1, 19, c.year) + "\n" + kIssLine2 + "\n");
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].epoch_year, c.expected) << c.year;
  }
  EXPECT_EQ(read_catalogue_number("A0000"), 100000);
  EXPECT_EQ(read_catalogue_number("H9999"), 179999);
  EXPECT_EQ(read_catalogue_number("J0001"), 180001);  // I is skipped
  EXPECT_EQ(read_catalogue_number("P0000"), 230000);  // and O
  EXPECT_EQ(read_catalogue_number("Z9999"), 339999);
  EXPECT_EQ(read_catalogue_number("    5"), 5);
  EXPECT_FALSE(read_catalogue_number("I0000"));
  EXPECT_FALSE(read_catalogue_number("O1234"));
  EXPECT_FALSE(read_catalogue_number("12a45"));
  const auto sets = read_all(with_columns(kIssLine1, 3, "T0002") + "\n" +
                             with_columns(kIssLine2, 3, "T0002") + "\n");
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0].catalogue_number, 270002);
  EXPECT_EQ(pick_element_set(sets, "270002")->catalogue_number, 270002);
  EXPECT_EQ(pick_element_set(sets, "t0002")->catalogue_number, 270002);
}

TEST(ElementSetReader, RefusalsNameTheLineAndTheField) {
  std::string bad_checksum = kIssLine2;
  bad_checksum[68] = '5';
  struct Case {
    std::string text;
    long line;
    std::string field;
  };
  const std::string name = "ISS (ZARYA)\n";
  const std::vector<Case> cases = {
      {name + kIssLine1 + "\n" + bad_checksum + "\n", 3, "checksum"},
      {name + with_columns(kIssLine1, 21, "18O20.898088") + "\n" + kIssLine2, 2, "epoch day"},
      {name + with_columns(kIssLine1, 54, " 3855x-4") + "\n" + kIssLine2, 2, "drag term"},
      {name + kIssLine1 + "\n" + with_columns(kIssLine2, 27, "00036 6") + "\n", 3, "eccentricity"},
      {name + kIssLine1 + "\n" + with_columns(kIssLine2, 9, " 51.64.4") + "\n", 3, "inclination"},
      {name + kIssLine1 + "\n" + with_columns(kIssLine2, 3, "25545") + "\n", 3, "catalogue number"},
      {name + kIssLine1 + "\n" + with_columns(kIssLine2, 53, "00.00000000") + "\n", 3,
       "mean motion"},
      {name + kIssLine1 + "\n" + kIssLine2.substr(0, 68) + "\n", 3, "line 2"},
      {name + kIssLine1 + " x\n" + kIssLine2 + "\n", 2, "line 1"},
      {name + kIssLine1 + "\n", 3, "line 2"},
      {name + kIssLine2 + "\n", 2, "line 1"},
      {name + "\n" + kIssLine1 + "\n" + kIssLine2 + "\n", 2, "line 1"},
      {kIssLine1 + "\n" + kIssLine2 + "\nTRAILING NAME\n", 4, "line 1"},
  };
  for (const Case& c : cases) {
    const auto result = parse_element_sets(c.text);
    const auto* error = std::get_if<ElementSetError>(&result);
    ASSERT_NE(error, nullptr) << c.text;
    EXPECT_EQ(error->line, c.line) << c.text;
    EXPECT_EQ(error->field, c.field) << c.text << "\n" << error->message;
    EXPECT_FALSE(error->message.empty());
  }
}

TEST(ElementSetReader, LenientReadingSkipsChecksumsAndExtraColumns) {
  std::string line2 = kIssLine2;
  line2[68] = '0';
  const std::string text =
      "# a comment\n" + kIssLine1 + "\n" + line2 + "      0.0   1440.0   120.0\n";
  EXPECT_TRUE(std::holds_alternative<ElementSetError>(parse_element_sets(text)));
  const auto lenient = parse_element_sets(text, qtv::observing::Strictness::lenient);
  ASSERT_TRUE(std::holds_alternative<std::vector<ElementSet>>(lenient));
  EXPECT_EQ(std::get<std::vector<ElementSet>>(lenient).at(0).catalogue_number, 25544);
}

TEST(ElementSetPick, ByNumberThenByNameIgnoringCase) {
  const auto sets = read_all("ISS (ZARYA)\n" + kIssLine1 + "\n" + kIssLine2 + "\nMOLNIYA 1-53\n" +
                             kMolniyaLine1 + "\n" + kMolniyaLine2 + "\n");
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(pick_element_set(sets, "13070")->name, "MOLNIYA 1-53");
  EXPECT_EQ(pick_element_set(sets, "25544")->name, "ISS (ZARYA)");
  EXPECT_EQ(pick_element_set(sets, "zarya")->catalogue_number, 25544);
  EXPECT_EQ(pick_element_set(sets, " molniya ")->catalogue_number, 13070);
  EXPECT_EQ(pick_element_set(sets, "1-5")->catalogue_number, 13070);
  EXPECT_FALSE(pick_element_set(sets, "99999"));
  EXPECT_FALSE(pick_element_set(sets, "270002"));
  EXPECT_FALSE(pick_element_set(sets, "HUBBLE"));
  EXPECT_FALSE(pick_element_set(sets, "  "));
}

}  // namespace
