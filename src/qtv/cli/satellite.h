// SPDX-License-Identifier: GPL-3.0-or-later
// qtv satellite: passes and tracks of a satellite from its element set.
//
//   qtv satellite passes --tle FILE --sat NAME|NUMBER --site LON LAT [HEIGHT_M]
//                        --from TIME --to TIME [--min-el DEG] [--std-mag MAG]
//                        [--format records|csv|json] [-o FILE]
//   qtv satellite track  --tle FILE --sat NAME|NUMBER --site LON LAT [HEIGHT_M]
//                        --from TIME --to TIME [--every SECONDS] [--std-mag MAG]
//                        [--format records|csv|json] [-o FILE]
//
// TIME is 2026-12-14T02:00[:SS] in JST, or with +09:00, another offset or
// Z. `track -o NAME.dat` writes the trajectory file of mode 33 (at most
// kMaxTrackPoints records). `passes` gives each pass's visible part (when
// it appears and vanishes, to the second). Exit status 0, 1 for a file
// with no good set, a bad set asked for (naming the file, the line and the
// field) or a satellite that is not in the file, 2 for a usage error or a
// --sat that fits several satellites (one line on err, Japanese unless
// --lang en). Warnings on err, in this order: elements more than 14 days
// from their epoch (the positions cannot be trusted, and roughly by how
// much), each set of the file skipped for not reading (its line, its name
// and the fault), and, of several sets of the satellite, the epoch of the
// one used (the one nearest the middle of --from to --to).
#pragma once

#include <CLI/CLI.hpp>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "qtv/cli/context.h"
#include "records/code_page.h"

namespace qtv::cli {

// What the subcommand is given: streams, the console's encoding (for its
// messages), the working folder and the language of messages.
struct SatelliteContext {
  std::ostream& out;
  std::ostream& err;
  records::Encoding encoding = records::Encoding::utf8;
  std::filesystem::path folder;
  bool english = false;
  int status = 0;
};

// The options as typed, read when the subcommand runs.
struct SatelliteOptions {
  std::string tle, sat, from, to, format, output, min_el, every, std_mag;
  std::vector<std::string> site;
};

// Adds `satellite` with `passes` and `track` to `app`; their callbacks run
// them and set context.status. The first is the registration of qtv's
// table of subcommands.
void add_satellite(CLI::App& app, Context& context);
void add_satellite(CLI::App& app, SatelliteContext& context);

int run_satellite_passes(const SatelliteOptions& options, SatelliteContext& context);
int run_satellite_track(const SatelliteOptions& options, SatelliteContext& context);

// A whole command line whose first argument is `satellite` (the program's
// name first, as main receives it): parses, runs, returns the exit status.
int run_satellite_command_line(int argc, const char* const* argv, SatelliteContext& context);

}  // namespace qtv::cli
