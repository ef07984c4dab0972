// The typed input may stop after any line. A run cut there must end at once
// with the end-of-input report (status 1), or, when the cut comes after the
// line that ended the run, exactly as the uncut run does; and every file
// must hold exactly what had been written by then: a prefix of the uncut
// run's file that ends on a record boundary, growing as the cut moves on.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "qtv/session_runner.h"

namespace {

namespace fs = std::filesystem;
using qtv_test::read_file;
using qtv_test::run_session;
using qtv_test::SessionResult;

const fs::path kTranscripts = fs::path(QTV_TESTS_DIR) / "qtv" / "transcripts";

// Sessions that end normally after their last typed line, one or more per
// mode and for the help pages.
const char* const kSessions[] = {
    "mode1_help_example",
    "mode1_equinox_again_site_two_lines",
    "mode2_decimals1_help_example",
    "mode11_help_example",
    "mode12_two_dates_and_ranges",
    "mode19_hours_23_to_25",
    "mode21_help_example",
    "mode22_help_example",
    "mode32_hours_23_to_25",
    "mode33_three_points",
    "help_pages_then_empty",
    "unlisted_mode_5",
    "output_file_blank_name_ends",
};

// Lines typed after the line that ends the run; the run must not read them.
const std::string kUnreadLines = "1998 5 5\n3 4\n";

std::vector<std::string> lines_of(const std::string& typed) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < typed.size()) {
    const std::size_t end = typed.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(typed.substr(start) + "\n");
      break;
    }
    lines.push_back(typed.substr(start, end - start + 1));
    start = end + 1;
  }
  return lines;
}

std::map<std::string, std::string> setup_files(const fs::path& dir) {
  std::map<std::string, std::string> setup;
  if (fs::exists(dir / "setup")) {
    for (const auto& entry : fs::directory_iterator(dir / "setup")) {
      setup[entry.path().filename().string()] = read_file(entry.path());
    }
  }
  return setup;
}

bool starts_with(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

class EndOfInput : public ::testing::TestWithParam<const char*> {};

TEST_P(EndOfInput, CutAfterAnyLineReportsOrEndsAsTheFullRun) {
  const fs::path dir = kTranscripts / GetParam();
  if (!fs::exists(dir / "input.txt")) GTEST_SKIP() << "no transcript " << GetParam();
  const std::vector<std::string> lines = lines_of(read_file(dir / "input.txt"));
  const auto setup = setup_files(dir);

  std::string all_typed;
  for (const std::string& line : lines) all_typed += line;
  const SessionResult full = run_session(all_typed + kUnreadLines, setup);
  ASSERT_EQ(full.status, 0) << full.console;

  std::map<std::string, std::string> previous_files = setup;
  std::size_t previous_console = 0;
  std::string typed;
  for (std::size_t cut = 0; cut <= lines.size(); ++cut) {
    SCOPED_TRACE("input cut after line " + std::to_string(cut));
    const SessionResult result = run_session(typed, setup);
    if (cut == lines.size()) {
      // Cut right after the line that ended the run: a normal end, silent.
      EXPECT_EQ(result.status, 0);
      EXPECT_EQ(result.console, full.console);
      EXPECT_EQ(result.files, full.files);
      break;
    }
    typed += lines[cut];

    EXPECT_EQ(result.status, 1);
    // What came before the report is what the full run showed up to here;
    // the report stands on a line of its own.
    const std::size_t report = result.console.rfind("qtv: ");
    ASSERT_NE(report, std::string::npos) << result.console;
    std::string before = result.console.substr(0, report);
    const std::string report_line = result.console.substr(report);
    EXPECT_TRUE(starts_with(report_line, "qtv: end of input while reading ")) << report_line;
    EXPECT_EQ(report_line.find("\r\n"), report_line.size() - 2) << report_line;
    ASSERT_TRUE(before.size() >= 2 && before.substr(before.size() - 2) == "\r\n") << before;
    if (!starts_with(full.console, before)) before.resize(before.size() - 2);  // an open prompt
    EXPECT_TRUE(starts_with(full.console, before)) << before;
    EXPECT_GE(before.size(), previous_console);
    previous_console = before.size();

    for (const auto& [name, contents] : result.files) {
      SCOPED_TRACE("file " + name);
      const auto whole = full.files.find(name);
      ASSERT_NE(whole, full.files.end());
      EXPECT_TRUE(starts_with(whole->second, contents));
      EXPECT_TRUE(contents.empty() || contents.substr(contents.size() - 2) == "\r\n");
      const auto earlier = previous_files.find(name);
      if (earlier != previous_files.end()) {
        EXPECT_TRUE(starts_with(contents, earlier->second));
      }
    }
    for (const auto& [name, contents] : previous_files) {
      EXPECT_TRUE(result.files.count(name)) << "file lost: " << name;
    }
    previous_files = result.files;
  }
}

INSTANTIATE_TEST_SUITE_P(Sessions, EndOfInput, ::testing::ValuesIn(kSessions),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
