// The UTF-8 console: for the same typed input, its console bytes are the
// code page 932 console's bytes converted, and its files are identical.
#include <gtest/gtest.h>

#include <filesystem>

#include "qtv/session_runner.h"
#include "records/code_page.h"

namespace fs = std::filesystem;

namespace {

TEST(ConsoleEncoding, Utf8ConsoleIsTheCp932ConsoleConvertedOverEveryTranscript) {
  const fs::path transcripts = fs::path(QTV_TESTS_DIR) / "qtv" / "transcripts";
  int sessions = 0;
  for (const auto& entry : fs::directory_iterator(transcripts)) {
    const fs::path dir = entry.path();
    std::map<std::string, std::string> setup;
    if (fs::exists(dir / "setup")) {
      for (const auto& file : fs::directory_iterator(dir / "setup")) {
        setup[file.path().filename().string()] = qtv_test::read_file(file.path());
      }
    }
    const std::string typed = qtv_test::read_file(dir / "input.txt");
    const auto cp932 = qtv_test::run_session(typed, setup, records::Encoding::cp932);
    const auto utf8 = qtv_test::run_session(typed, setup, records::Encoding::utf8);
    SCOPED_TRACE(dir.filename().string());
    EXPECT_EQ(utf8.console, records::cp932_to_utf8(cp932.console));
    EXPECT_EQ(utf8.status, cp932.status);
    EXPECT_EQ(utf8.files, cp932.files);
    ++sessions;
  }
  EXPECT_GT(sessions, 0);
}

}  // namespace
