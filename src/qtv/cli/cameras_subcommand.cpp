// SPDX-License-Identifier: GPL-3.0-or-later
// qtv cameras on qtv's command line: the planner's own subcommand, run with
// the command line's streams and exit status.
#include "qtv/cli/cameras.h"
#include "qtv/cli/context.h"

namespace qtv::cli {

void add_cameras_subcommand(CLI::App& app, Context& context) {
  add_cameras_with(app, context.language == Language::ja, [&context](CamerasOptions options) {
    // Without its own --lang, the language qtv was given.
    if (options.lang.empty() && context.language == Language::en) {
      options.lang = "en";
    }
    CamerasIo io{context.out, context.err};
    context.status = run_cameras(options, io);
  });
}

}  // namespace qtv::cli
