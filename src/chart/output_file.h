// Writing a finished picture: all or nothing. The bytes go to a temporary
// file beside the target, which is then renamed over it, so a failure
// leaves no half-written picture and an existing file stays as it was.
#pragma once

#include <filesystem>
#include <string_view>

namespace chart {

// Throws std::runtime_error naming the file when it cannot be written.
void write_file_atomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace chart
