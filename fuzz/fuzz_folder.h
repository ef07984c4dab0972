// SPDX-License-Identifier: GPL-3.0-or-later
// The working folder of a fuzz target that writes files: made once, under
// the temporary folder, and removed when the fuzzer exits.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace qtv_fuzz {

inline std::filesystem::path& fuzz_folder() {
  static std::filesystem::path folder;
  return folder;
}

// Makes the folder "qtv-fuzz-<name>-XXXXXX"; aborts when it cannot.
inline const std::filesystem::path& make_fuzz_folder(const std::string& name) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / ("qtv-fuzz-" + name + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  fuzz_folder() = pattern;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(fuzz_folder(), ec);
  });
  return fuzz_folder();
}

}  // namespace qtv_fuzz
