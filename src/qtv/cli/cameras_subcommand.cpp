// SPDX-License-Identifier: GPL-3.0-or-later
// qtv cameras on qtv's command line: the planner's own subcommand, run with
// the command line's streams, folder, language and exit status. Its table
// and its messages are in the console's encoding (code page 932 from
// `qtv`); JSON, CSV, GeoJSON and KML stay UTF-8, as their readers want.
#include <sstream>

#include "qtv/cli/cameras.h"
#include "qtv/cli/context.h"

namespace qtv::cli {

namespace {

void write_text(std::ostream& stream, const std::string& text, records::Encoding encoding) {
  std::string bytes;
  try {
    bytes = records::encode_text(text, encoding);
  } catch (const std::exception&) {
    // Typed bytes the console's code page cannot hold: as they stand.
    bytes = text;
  }
  stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  stream.flush();
}

}  // namespace

void add_cameras_subcommand(CLI::App& app, Context& context) {
  add_cameras_with(app, context.language == Language::ja, [&context](CamerasOptions options) {
    // Without its own --lang, the language qtv was given.
    if (options.lang.empty() && context.language == Language::en) options.lang = "en";
    std::ostringstream out, err;
    CamerasIo io{out, err, context.folder};
    context.status = run_cameras(options, io);
    if (options.format == "table") {
      write_text(context.out, out.str(), context.encoding);
    } else {
      context.out << out.str() << std::flush;
    }
    write_text(context.err, err.str(), context.encoding);
  });
}

}  // namespace qtv::cli
