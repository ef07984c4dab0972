// qtv-chart map against mode 22: the picture's numbers are the console's.
#include "chart/map_chart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/svg_probe.h"
#include "chart/svg_writer.h"
#include "support/session_runner.h"

namespace {

const std::string kGridHeader =
    "    -90 -80 -70 -60 -50 -40 -30 -20 -10   0 +10 +20 +30 +40 +50 +60 +70 +80 +90";

// Mode 22's 19 rows for the inputs, as typed at its prompts.
std::vector<std::string> console_rows(const chart::MapInputs& in) {
  auto n = [](double v) { return std::to_string(v); };
  const std::string typed = "22\n" + n(in.longitude) + " " + n(in.latitude) + "\n" + n(in.equinox) +
                            "\n" + n(in.ra_deg) + " " + n(in.dec_deg) + "\n" + n(in.east2_km) +
                            " " + n(in.north2_km) + "\n" + n(in.height_km) + "\n" + n(in.year) +
                            " " + n(in.month) + " " + n(in.day) + "\n" + n(in.hour) + " " +
                            n(in.minute) + " " + n(in.second) + "\n\n\n";
  const auto result = qtv_test::run_session(typed);
  std::vector<std::string> rows;
  std::size_t at = result.console.find(kGridHeader + "\r\n");
  if (at == std::string::npos) {
    ADD_FAILURE() << "no map in\n" << qtv_test::readable(result.console);
    return rows;
  }
  at += kGridHeader.size() + 2;
  for (int r = 0; r < 19; ++r) {
    const std::size_t end = result.console.find("\r\n", at);
    rows.push_back(result.console.substr(at, end - at));
    at = end + 2;
  }
  return rows;
}

struct MapCase {
  const char* what;
  chart::MapInputs in;
};

TEST(MapChart, GridCodesAreModeTwentyTwosCodes) {
  const MapCase cases[] = {
      {"the help page's example", {140, 35, 2000, 113, 32, 50, 0, 100, 1998, 12, 13, 3, 0, 0}},
      {"radiant below the horizon, station 2 south-west",
       {139.7, 35.7, 2000, 113, 32, -40, -30, 90, 1998, 12, 13, 15, 30, 0}},
      {"equinox 1950, station 2 off the map, low height",
       {135, 34, 1950, 300, -20, 120, 95, 20, 2026, 8, 12, 23, 45, 30}},
  };
  for (const MapCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto rows = console_rows(c.in);
    ASSERT_EQ(rows.size(), 19u);
    const chart::MapGrid grid = chart::compute_map_grid(c.in, 10.0);
    ASSERT_EQ(grid.size, 19);
    for (int row = 0; row < 19; ++row) {
      for (int column = 0; column < 19; ++column) {
        const qtv::CrossingAngles& a = grid.at(row, column);
        const std::string codes{qtv::angle_code(a.to_first), qtv::angle_code(a.to_second),
                                qtv::angle_code(a.crossing)};
        EXPECT_EQ(codes, rows[row].substr(4 + 4 * column, 3))
            << "row " << row << " column " << column;
      }
    }
  }
}

TEST(MapChart, PictureShowsRadiantCodesStationsAndWarning) {
  const chart::MapInputs above{140, 35, 2000, 113, 32, 50, 0, 100, 1998, 12, 13, 3, 0, 0};
  const auto elements = chart_test::svg_elements(chart::to_svg(chart::map_chart(above, {})));
  const auto radiant = chart_test::svg_elements_of_class(elements, "radiant");
  ASSERT_EQ(radiant.size(), 1u);
  // The worked example's radiant: azimuth about -174.0, elevation about 74.5.
  EXPECT_NE(radiant[0].text.find("elevation 74.5°, azimuth -174.0°"), std::string::npos)
      << radiant[0].text;
  EXPECT_TRUE(chart_test::svg_elements_of_class(elements, "warning").empty());
  EXPECT_EQ(chart_test::svg_elements_of_class(elements, "code").size(), 361u);
  const auto s1 = chart_test::svg_element_by_id(elements, "station1");
  const auto s2 = chart_test::svg_element_by_id(elements, "station2");
  ASSERT_TRUE(s1 && s2);
  // 50 km east of station 1, on the same row.
  EXPECT_NEAR(s1->number("cy"), s2->number("cy"), 1e-9);
  EXPECT_GT(s2->number("cx"), s1->number("cx"));
  std::vector<std::string> compass;
  for (const auto& e : chart_test::svg_elements_of_class(elements, "compass"))
    compass.push_back(e.text);
  EXPECT_EQ(compass, (std::vector<std::string>{"N", "S", "E", "W"}));

  const chart::MapInputs below{139.7, 35.7, 2000, 113, 32, -40, -30, 90, 1998, 12, 13, 15, 30, 0};
  const auto warned = chart_test::svg_elements(chart::to_svg(chart::map_chart(below, {false})));
  EXPECT_FALSE(chart_test::svg_elements_of_class(warned, "warning").empty());
  EXPECT_TRUE(chart_test::svg_elements_of_class(warned, "code").empty());
}

}  // namespace
