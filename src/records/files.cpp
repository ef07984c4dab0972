#include "records/files.h"

#include <system_error>

#include "records/run_error.h"

namespace records {

OutputFile::OutputFile(const std::filesystem::path& path, std::string display_name)
    : unit_(stream_, Encoding::cp932, display_name) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    throw RunError("cannot open " + display_name + " for writing: it is a folder");
  }
  stream_.open(path, std::ios::out | std::ios::binary | std::ios::trunc);
  if (!stream_.is_open()) throw RunError("cannot open " + display_name + " for writing");
}

void OutputFile::close() {
  if (!stream_.is_open()) return;
  stream_.flush();
  const bool flushed = static_cast<bool>(stream_);
  stream_.close();
  if (!flushed || !stream_) throw RunError("cannot write to " + unit_.name());
}

InputFile::InputFile(const std::filesystem::path& path, std::string display_name)
    : unit_(stream_, display_name) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    throw RunError("cannot open " + display_name + " for reading: it is a folder");
  }
  stream_.open(path, std::ios::in | std::ios::binary);
  if (!stream_.is_open()) throw RunError("cannot open " + display_name + " for reading");
}

}  // namespace records
