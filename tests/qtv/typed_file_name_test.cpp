// A file name typed in Japanese at either console names the file the user
// meant: on a system whose names are bytes (POSIX) the file carries the
// bytes as typed; on one whose names are UTF-16 (Windows) it carries the
// characters, whichever console typed them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <type_traits>

#include "support/session_runner.h"
#include "records/code_page.h"

namespace fs = std::filesystem;

namespace {

constexpr bool kWideNames = std::is_same_v<fs::path::value_type, wchar_t>;

// 流星観測.txt: 12 bytes of code page 932 text before the dot, 16 of
// UTF-8, both within the 20 columns the prompt reads.
const std::string kUtf8Name = "\xE6\xB5\x81\xE6\x98\x9F\xE8\xA6\xB3\xE6\xB8\xAC.txt";
const std::string kCp932Name = "\x97\xAC\x90\xAF\x8A\xCF\x91\xAA.txt";

// The name the file system must show: the characters where names are
// UTF-16, the typed bytes where they are bytes.
fs::path expected_path(const std::string& typed) {
  if constexpr (kWideNames) {
    return fs::path(std::u8string(kUtf8Name.begin(), kUtf8Name.end()));
  } else {
    return fs::path(typed);
  }
}

TEST(TypedFileName, JapaneseNameInEachConsoleEncodingNamesTheFile) {
  struct Case {
    const char* console;
    records::Encoding encoding;
    std::string typed;
  };
  const Case cases[] = {
      {"code page 932", records::Encoding::cp932, kCp932Name},
      {"UTF-8", records::Encoding::utf8, kUtf8Name},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.console);
    qtv_test::TempFolder folder;
    const std::string typed = "2\n" + c.typed + "\n140 35\n2000\n336 -2\n1\n1998 5 5\n3 3\n\n";
    const auto result = qtv_test::run_session(typed, folder, c.encoding);
    ASSERT_EQ(result.status, 0) << result.console;
    const fs::path file = folder.path() / expected_path(c.typed);
    ASSERT_TRUE(fs::is_regular_file(file)) << "no file under the typed name";
    EXPECT_EQ(qtv_test::read_file(file).rfind("\r\n  JST  ( 140.0, 35.0)", 0), 0u);
    // Exactly one file: no second one under a garbled form of the name.
    EXPECT_EQ(result.files.size(), 1u);
  }
}

// A name that is not text in the console's encoding either names the file
// by its bytes (POSIX) or is refused with a report quoting it (Windows);
// never a file under some other name.
TEST(TypedFileName, NameThatIsNotTextIsKeptAsBytesOrRefused) {
  const std::string half = "\x97\xAC\x90.txt";  // cut inside a code page 932 character
  qtv_test::TempFolder folder;
  const auto result =
      qtv_test::run_session("2\n" + half + "\n140 35\n2000\n336 -2\n1\n1998 5 5\n3 3\n\n", folder);
  if constexpr (kWideNames) {
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.console.find("qtv: the file name \"" + half + "\" is not text"),
              std::string::npos)
        << result.console;
    EXPECT_TRUE(fs::is_empty(folder.path()));
  } else {
    EXPECT_EQ(result.status, 0) << result.console;
    EXPECT_TRUE(fs::is_regular_file(folder.path() / fs::path(half)));
  }
}

}  // namespace
