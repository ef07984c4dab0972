// SPDX-License-Identifier: GPL-3.0-or-later
// qtv-chart satellite: a pass drawn straight from an element set, with the
// time along the track, the horizon, and the shadowed part dashed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "chart/cli.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The macro must expand to a string literal, since it is joined to the path by the compiler. The
// path climbs out of the examples folder to reach the data folder beside it.
const std::string kElements = QTV_EXAMPLES_DIR "/../data/satellites/gpredict-2018.tle";

// What a run leaves to check: the exit status and the error text. The standard output is not kept.
struct Outcome {
  int status;
  std::string err;
};

// Runs the chart program in this process on a command line built from the fixed site and element
// file plus the caller's arguments.
Outcome draw(const std::vector<std::string>& more) {
  std::vector<std::string> args = {"qtv-chart", "satellite", "--tle", kElements,
                                   "--site",    "139.74",    "35.68", "40"};
  args.insert(args.end(), more.begin(), more.end());
  // The ISS is only the default: a caller that names its own satellite must not get a second
  // --sat.
  if (std::find(args.begin(), args.end(), "--sat") == args.end()) {
    args.insert(args.end(), {"--sat", "ISS"});
  }
  // These pointers refer to the strings in args, so args must not change from here until the run
  // is over.
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  const int status = chart::run_chart(static_cast<int>(argv.size()), argv.data(), out, err);
  return {status, err.str()};
}

// Counts overlapping matches too, because the search resumes one character after each hit: "aa" is
// found twice in "aaa".
int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(SatelliteChart, APassWithTimesHorizonAndShadow) {
  qtv_test::TempFolder folder;
  const fs::path svg = folder.path() / "iss.svg";
  // 2018 January 22: the ISS climbs from the southwest nearly overhead and
  // enters the Earth's shadow at about 19:27 JST.
  const Outcome o =
      draw({"--from", "2018-01-22T19:24", "--to", "2018-01-22T19:36", "-o", svg.string()});
  ASSERT_EQ(o.status, 0) << o.err;
  const std::string picture = qtv_test::read_file(svg);
  EXPECT_EQ(count(picture, "class=\"track\""), 1);
  EXPECT_EQ(count(picture, "class=\"shadowed\""), 1);
  EXPECT_NE(picture.find("地球の影の中"), std::string::npos);  // the legend, in Japanese by default
  // Of the window from 19:24 to 19:36 these are the multiples of five minutes. The angle brackets
  // demand that the time be the whole text of an element, so the dated 19:30:00 checked below is
  // not counted.
  for (const char* minute : {">19:25:00<", ">19:30:00<", ">19:35:00<"}) {
    EXPECT_EQ(count(picture, minute), 1) << minute;
  }
  EXPECT_NE(picture.find("2018-01-22 19:30:00 JST"), std::string::npos);  // the horizon's time
  EXPECT_NE(picture.find("horizon"), std::string::npos);
}

// Status 2 goes with times that are malformed or too far apart, and status 1 with a request that
// is well formed but has nothing to draw.
TEST(SatelliteChart, RefusalsAndAPassBelowTheHorizon) {
  qtv_test::TempFolder folder;
  const std::string out = (folder.path() / "x.svg").string();
  struct Case {
    std::vector<std::string> more;
    int status;
    std::string words;
  };
  for (const Case& c : {
           Case{{"--from", "2018-01-22 19:24", "--to", "2018-01-22T19:36"},
                2,
                "--from wants a time"},
           Case{{"--from", "2018-01-22T19:24", "--to", "2018-01-24T19:36"}, 2, "within a day"},
           Case{{"--from", "2018-01-22T19:24", "--to", "2018-01-22T19:36", "--sat", "HUBBLE"},
                1,
                "no element set for \"HUBBLE\""},
           Case{{"--from", "2018-01-22T12:00", "--to", "2018-01-22T12:05"}, 1, "below the horizon"},
       }) {
    std::vector<std::string> more = c.more;
    // The expected words are English, so the language is set explicitly.
    more.insert(more.end(), {"-o", out, "--lang", "en"});
    const Outcome o = draw(more);
    EXPECT_EQ(o.status, c.status) << o.err;
    EXPECT_NE(o.err.find(c.words), std::string::npos) << o.err;
    // A refusal is exactly one line, so a usage text or a second message would fail here.
    EXPECT_EQ(count(o.err, "\n"), 1) << o.err;
    // A refused run must leave no file. The cases share one path, so a file left by one would fail
    // the later ones as well.
    EXPECT_FALSE(fs::exists(out));
  }
}

}  // namespace
