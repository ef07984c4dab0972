// SPDX-License-Identifier: GPL-3.0-or-later
// qtv satellite passes and track as a user runs them: outputs, refusals
// with their exit status, and the road from an element set through
// KIDO.dat to mode 33's KIDO.ADF.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "qtv/cli/satellite.h"
#include "qtv/observing/civil_time.h"
#include "qtv/observing/element_set.h"
#include "qtv/observing/satellite_view.h"
#include "support/session_runner.h"
#include "support/temp_folder.h"

namespace {

const std::string kElementFile = std::string(QTV_SOURCE_DIR) + "/data/satellites/gpredict-2018.tle";

struct CommandRun {
  int status;
  std::string out, err;
};

CommandRun run(const std::vector<std::string>& args, const qtv_test::TempFolder& folder) {
  std::vector<const char*> argv = {"qtv"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  qtv::cli::SatelliteContext context{out, err, records::Encoding::utf8, folder.path()};
  const int status =
      qtv::cli::run_satellite_command_line(static_cast<int>(argv.size()), argv.data(), context);
  return {status, out.str(), err.str()};
}

std::vector<std::string> iss_over_tokyo(const std::string& command) {
  return {"satellite", command,
          "--tle",     kElementFile,
          "--sat",     "iss",
          "--site",    "139.74",
          "35.68",     "40",
          "--from",    "2018-01-21T17:00",
          "--to",      "2018-01-22T00:00",
          "--std-mag", "-1.8"};
}

bool is_option(const std::string& a) { return a.size() > 1 && a[0] == '-' && !std::isdigit(a[1]); }

// `args` with the options of `more`, each replacing the same option's
// values where `args` has it.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  for (const std::string& option : more) {
    if (!is_option(option)) continue;
    for (std::size_t k = 0; k < args.size(); ++k) {
      if (args[k] != option) continue;
      std::size_t end = k + 1;
      while (end < args.size() && !is_option(args[end])) ++end;
      args.erase(args.begin() + static_cast<long>(k), args.begin() + static_cast<long>(end));
      break;
    }
  }
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(SatelliteCommand, PassesInThreeFormats) {
  qtv_test::TempFolder folder;
  const CommandRun table = run(iss_over_tokyo("passes"), folder);
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_EQ(table.err, "");
  // Four passes that evening, the first one visible (JST).
  EXPECT_EQ(count(table.out, "\r\n2018-01-21 "), 4) << table.out;
  EXPECT_NE(table.out.find("2018-01-21 18:41:4"), std::string::npos) << table.out;

  const CommandRun json = run(with(iss_over_tokyo("passes"), {"--format", "json"}), folder);
  ASSERT_EQ(json.status, 0);
  EXPECT_EQ(json.out.front(), '[');
  EXPECT_EQ(count(json.out, "\"rise\": {\"time\": \"2018-01-21T"), 4);
  EXPECT_EQ(count(json.out, "\"culmination\": {"), 4);
  EXPECT_EQ(count(json.out, "\"set\": {"), 4);
  for (const char* key : {"\"az_from_east_deg\": ", "\"az_from_north_deg\": ", "\"el_deg\": "}) {
    EXPECT_EQ(count(json.out, key), 12) << key;
  }
  EXPECT_EQ(count(json.out, "\"visible\": true, \"magnitude\": -"), 1);
  EXPECT_EQ(count(json.out, "\"visible\": false, \"magnitude\": null"), 3);

  const CommandRun csv =
      run(with(iss_over_tokyo("passes"), {"--format", "csv", "--min-el", "10"}), folder);
  ASSERT_EQ(csv.status, 0);
  EXPECT_EQ(csv.out.substr(0, csv.out.find("\r\n")),
            "rise_time,rise_az_from_east_deg,rise_az_from_north_deg,rise_el_deg,culmination_time,"
            "culmination_az_from_east_deg,culmination_az_from_north_deg,culmination_el_deg,"
            "set_time,set_az_from_east_deg,set_az_from_north_deg,set_el_deg,visible,magnitude");
  EXPECT_EQ(count(csv.out, "\r\n"), 1 + 2);  // passes above 10 degrees: 18:46 and 20:22
}

TEST(SatelliteCommand, TrackRowsAndFile) {
  qtv_test::TempFolder folder;
  const CommandRun csv =
      run(with(iss_over_tokyo("track"), {"--from", "2018-01-21T18:42", "--to", "2018-01-21T18:45",
                                         "--every", "60", "--format", "csv", "-o", "track.csv"}),
          folder);
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(csv.out, "");
  const std::string file = qtv_test::read_file(folder.path() / "track.csv");
  EXPECT_EQ(file.substr(0, file.find("\r\n")),
            "time,az_from_east_deg,az_from_north_deg,el_deg,ra_deg,dec_deg,range_km,sunlit,"
            "lat_deg,lon_deg,height_km,sun_el_deg,magnitude");
  EXPECT_EQ(count(file, "\r\n2018-01-21T18:4"), 4);
  // Into the Earth's shadow between 18:43 and 18:44.
  EXPECT_EQ(count(file, ",true,"), 2);
  EXPECT_EQ(count(file, ",false,"), 2);
}

struct Refusal {
  std::vector<std::string> more;
  int status;
  std::string ja, en;  // a part of the one line in each language
};

TEST(SatelliteCommand, RefusalsWithTheirStatusInBothLanguages) {
  qtv_test::TempFolder folder;
  std::string bad = qtv_test::read_file(kElementFile);
  bad[bad.find("2 25544") + 68] = '0';  // the ISS's line 2 checksum
  folder.write("bad.tle", bad);
  const std::vector<Refusal> cases = {
      {{"--from", "2018-01-21 17:00"}, 2, "--from の時刻は", "--from takes a time"},
      // Days the calendar does not have: refused, not carried into March.
      {{"--to", "2018-02-31T00:00"}, 2, "--to の時刻は", "--to takes a time"},
      {{"--from", "2018-02-30T00:00"}, 2, "--from の時刻は", "--from takes a time"},
      {{"--to", "2018-01-21T16:00"}, 2, "--to は --from より後に", "--to must come after"},
      {{"--format", "xml"}, 2, "--format は", "--format is records, csv or json"},
      {{"--site", "139", "95"}, 2, "緯度は -90〜90", "latitude -90 to 90"},
      {{"--every", "0.5"}, 2, "--every は", "--every is a whole number"},
      {{"--from", "2018-01-21T17:00", "--to", "2018-01-21T20:00", "-o", "KIDO.dat"},
       2,
       "1000 点まで",
       "at most 1000 points"},
      {{"--sat", "hubble"}, 1, "\"hubble\" の要素がありません", "no element set for \"hubble\""},
      {{"--tle", "missing.tle"},
       1,
       "missing.tle: 要素ファイルを開けません",
       "missing.tle: cannot open"},
      {{"--tle", "bad.tle"}, 1, "bad.tle 3 行目 (checksum)", "bad.tle line 3 (checksum)"},
  };
  for (const Refusal& c : cases) {
    for (const bool english : {false, true}) {
      auto args = with(iss_over_tokyo("track"), c.more);
      if (english) args = with(args, {"--lang", "en"});
      const CommandRun r = run(args, folder);
      SCOPED_TRACE(c.en);
      EXPECT_EQ(r.status, c.status);
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(count(r.err, "\n"), 1) << r.err;
      EXPECT_NE(r.err.find(english ? c.en : c.ja), std::string::npos) << r.err;
    }
  }
  // A usage error of the command line itself (an option missing).
  const CommandRun missing = run({"satellite", "passes", "--tle", kElementFile}, folder);
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(count(missing.err, "\n"), 1) << missing.err;
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "KIDO.dat"));
}

// From the element set through KIDO.dat to mode 33: every direction in
// KIDO.ADF's comment records against the propagation. Mode 33 places the
// site and the points on its regional ellipsoid (Bessel 1841 in Japan, no
// datum shift: a few hundred metres from WGS-84 at these heights, under
// 0.1 degree at the ranges here) and measures elevation from the plane
// square to the geocentric radius (up to 0.18 degree at 35.7 N), so the
// directions agree to 0.3 degree.
TEST(SatelliteCommand, TheTrajectoryFileReadsInModeThirtyThree) {
  qtv_test::TempFolder folder;
  const CommandRun made =
      run(with(iss_over_tokyo("track"), {"--from", "2018-01-21T18:42", "--to", "2018-01-21T18:50",
                                         "--every", "30", "-o", "KIDO.dat"}),
          folder);
  ASSERT_EQ(made.status, 0) << made.err;
  const std::string dat = qtv_test::read_file(folder.path() / "KIDO.dat");
  EXPECT_EQ(dat.substr(0, dat.find("\r\n", dat.find("\r\n") + 2) + 2),
            "    139.740000  35.680000\r\n    2018  1 21\r\n");
  EXPECT_EQ(count(dat, "\r\n"), 2 + 17);

  const qtv_test::SessionResult session = qtv_test::run_session("33\n", {{"KIDO.dat", dat}});
  ASSERT_EQ(session.status, 0) << qtv_test::readable(session.console);
  ASSERT_EQ(session.files.count("KIDO.ADF"), 1u);
  const std::string adf = qtv_test::readable(session.files.at("KIDO.ADF"));

  const auto sets = std::get<std::vector<qtv::observing::ElementSet>>(
      qtv::observing::parse_element_sets(qtv_test::read_file(kElementFile)));
  const auto model = std::get<qtv::observing::Sgp4Model>(
      qtv::observing::make_sgp4_model(*qtv::observing::pick_element_set(sets, "25544")));
  const qtv::observing::GeodeticPoint site{139.74, 35.68, 0.04};

  const std::regex comment(R"(com (\d\d):(\d\d):(\d\d) AQ,HQ: *([-0-9.]+) +([-0-9.]+))");
  int compared = 0;
  double worst = 0.0;
  for (std::sregex_iterator m(adf.begin(), adf.end(), comment), end; m != end; ++m) {
    const double jd = qtv::observing::julian_date(2018, 1, 21, std::stod((*m)[1]) - 9.0,
                                                  std::stod((*m)[2]), std::stod((*m)[3]));
    const auto view = std::get<qtv::observing::SatelliteView>(
        qtv::observing::view_satellite(model, site, jd, std::nullopt));
    const double az = std::stod((*m)[4]);
    const double el = std::stod((*m)[5]);
    // Mode 33's azimuth runs from east toward north, as qtv's.
    const double daz = std::remainder(az - view.direction.az_from_east_deg, 360.0) *
                       std::cos(view.direction.el_deg * bunlib::RAD);
    const double del = el - view.direction.el_deg;
    EXPECT_LT(std::fabs(daz), 0.3) << (*m)[0];
    EXPECT_LT(std::fabs(del), 0.3) << (*m)[0];
    worst = std::fmax(worst, std::fmax(std::fabs(daz), std::fabs(del)));
    ++compared;
  }
  EXPECT_EQ(compared, 17);

  // The track's vertices: right ascension (hours) and declination of
  // J2000.0, point by point.
  const std::regex vertex(R"(eqt +([0-9.]+) , +([-0-9.]+) mark 5)");
  int k = 0;
  for (std::sregex_iterator m(adf.begin(), adf.end(), vertex), end; m != end; ++m, ++k) {
    const double jd = qtv::observing::julian_date(2018, 1, 21, 18 - 9.0, 42, 30.0 * k);
    const auto view = std::get<qtv::observing::SatelliteView>(
        qtv::observing::view_satellite(model, site, jd, std::nullopt));
    const double dra = std::remainder(std::stod((*m)[1]) * 15.0 - view.ra_deg, 360.0) *
                       std::cos(view.dec_deg * bunlib::RAD);
    EXPECT_LT(std::fabs(dra), 0.3) << (*m)[0];
    EXPECT_LT(std::fabs(std::stod((*m)[2]) - view.dec_deg), 0.3) << (*m)[0];
    worst =
        std::fmax(worst, std::fmax(std::fabs(dra), std::fabs(std::stod((*m)[2]) - view.dec_deg)));
  }
  EXPECT_EQ(k, 17);
  RecordProperty("largest_difference_deg", std::to_string(worst));
}

}  // namespace
