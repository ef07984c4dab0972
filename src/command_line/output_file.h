// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a finished output file (a picture, a table, an overlay): all or
// nothing. The bytes go to a temporary file beside the target, which is
// then renamed over it, so a failure leaves no half-written file and an
// existing file stays as it was.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace command_line {

// A file that cannot be read or written; the message names it.
struct FileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws FileError naming the file when it cannot be written.
void write_file_atomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace command_line
