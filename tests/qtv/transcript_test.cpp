// Transcript tests: each folder under tests/qtv/transcripts is one session.
//   input.txt      what the user types (UTF-8, sent as typed)
//   console.txt    the console expected, UTF-8 with LF line ends (every line
//                  end must have been CR LF in code page 932)
//   status         the exit status expected (0 when absent)
//   setup/NAME     files placed in the working folder before the run
//   files/NAME     files expected in the working folder after the run, in
//                  the same readable form as the console
// With QTV_UPDATE_TRANSCRIPTS=1 in the environment, console.txt, status and
// the files already listed under files/ are rewritten from the actual run
// (check every change against the expected records before committing).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "qtv/session_runner.h"

namespace fs = std::filesystem;
using qtv_test::read_file;
using qtv_test::readable;

namespace {

const fs::path kTranscripts = fs::path(QTV_TESTS_DIR) / "qtv" / "transcripts";

std::vector<std::string> transcript_names() {
  std::vector<std::string> names;
  if (!fs::exists(kTranscripts)) return names;
  for (const auto& entry : fs::directory_iterator(kTranscripts)) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

void write_text(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

class Transcript : public ::testing::TestWithParam<std::string> {};

TEST_P(Transcript, ConsoleAndFilesMatch) {
  const fs::path dir = kTranscripts / GetParam();
  const bool update = std::getenv("QTV_UPDATE_TRANSCRIPTS") != nullptr;
  std::map<std::string, std::string> setup;
  if (fs::exists(dir / "setup")) {
    for (const auto& entry : fs::directory_iterator(dir / "setup")) {
      setup[entry.path().filename().string()] = read_file(entry.path());
    }
  }
  const auto result = qtv_test::run_session(read_file(dir / "input.txt"), setup);
  const int expected_status = fs::exists(dir / "status") ? std::stoi(read_file(dir / "status")) : 0;
  if (update) {
    write_text(dir / "console.txt", readable(result.console));
    if (result.status != 0 || fs::exists(dir / "status")) {
      write_text(dir / "status", std::to_string(result.status) + "\n");
    }
  }
  EXPECT_EQ(result.status, expected_status);
  EXPECT_EQ(readable(result.console), read_file(dir / "console.txt"));
  if (fs::exists(dir / "files")) {
    for (const auto& entry : fs::directory_iterator(dir / "files")) {
      const std::string name = entry.path().filename().string();
      auto found = result.files.find(name);
      ASSERT_NE(found, result.files.end()) << "file not written: " << name;
      if (update) write_text(entry.path(), readable(found->second));
      EXPECT_EQ(readable(found->second), read_file(entry.path())) << "file " << name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sessions, Transcript, ::testing::ValuesIn(transcript_names()),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
