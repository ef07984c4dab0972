// SPDX-License-Identifier: GPL-3.0-or-later
// A new, empty folder under the system's temporary folder, made the same
// way on every platform: a random name, created only if it did not exist.
#pragma once

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

namespace test_support {

inline std::filesystem::path make_temp_folder(const std::string& stem) {
  static std::mt19937_64 names{std::random_device{}()};
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path candidate = base / (stem + "-" + std::to_string(names()));
    if (std::filesystem::create_directory(candidate)) return candidate;
  }
  throw std::runtime_error("cannot make a temporary folder in " + base.string());
}

}  // namespace test_support
