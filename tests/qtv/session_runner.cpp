#include "qtv/session_runner.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "qtv/program.h"
#include "support/temp_folder_path.h"

namespace qtv_test {

TempFolder::TempFolder() : path_(test_support::make_temp_folder("qtv-test")) {}

TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void TempFolder::write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(path_ / name, std::ios::binary);
  out << bytes;
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

SessionResult run_session(const std::string& typed, const TempFolder& folder,
                          records::Encoding encoding) {
  std::istringstream in(typed);
  std::ostringstream out;
  SessionResult result;
  result.status = qtv::run_program(in, out, encoding, folder.path());
  result.console = out.str();
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    if (entry.is_regular_file()) {
      result.files[entry.path().filename().string()] = read_file(entry.path());
    }
  }
  return result;
}

SessionResult run_session(const std::string& typed, const std::map<std::string, std::string>& setup,
                          records::Encoding encoding) {
  TempFolder folder;
  for (const auto& [name, bytes] : setup) folder.write(name, bytes);
  return run_session(typed, folder, encoding);
}

std::string readable(const std::string& cp932_crlf) {
  std::string lf;
  for (std::size_t i = 0; i < cp932_crlf.size(); ++i) {
    const char c = cp932_crlf[i];
    if (c == '\r' && i + 1 < cp932_crlf.size() && cp932_crlf[i + 1] == '\n') continue;
    if (c == '\n' && (i == 0 || cp932_crlf[i - 1] != '\r')) {
      lf += "<LF without CR>";
      continue;
    }
    lf += c;
  }
  return records::cp932_to_utf8(lf);
}

}  // namespace qtv_test
