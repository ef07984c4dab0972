// SPDX-License-Identifier: GPL-3.0-or-later
// qtv cameras: two cameras over the meteor layer. Per height, each
// camera's footprint (longitude, latitude), the overlap's outline and area
// and, with a radiant, the crossing angles inside the overlap; or, with
// --suggest, the best pointings for camera 2.
//
//   qtv cameras --camera1 ... --camera2 ... [--heights 80,100,120]
//       [--radec RA DEC --at TIME] [--suggest]
//       [--format table|json|csv|geojson|kml] [-o FILE] [--lang ja|en]
//
// Exit status 0; 2 for a usage error or cameras that cannot be used (one
// line on err, Japanese unless --lang en); 1 when the file of -o cannot be
// written. The file is written whole or not at all.
#pragma once

#include <CLI/CLI.hpp>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "qtv/cli/camera_options.h"

namespace qtv::cli {

struct CamerasOptions {
  CameraOptions cameras;
  bool suggest = false;
  std::string format = "table";
  std::string output;
  std::string lang;  // ja or en; empty: the program's language (ja for cameras_main)
};

// Where a run writes and leaves its exit status.
struct CamerasIo {
  std::ostream& out;
  std::ostream& err;
  std::filesystem::path folder;  // where -o's relative names are
  int status = 0;
};

// Registers the subcommand "cameras" on app; its callback runs it.
void add_cameras(CLI::App& app, CamerasIo& io, bool japanese_help = true);

// Registers the subcommand "cameras" on app; its callback hands the options
// read to `run` (the command line of qtv runs it with its own streams).
void add_cameras_with(CLI::App& app, bool japanese_help,
                      std::function<void(const CamerasOptions&)> run);

int run_cameras(const CamerasOptions& options, CamerasIo& io);

// The whole command line after "qtv": parses, runs, returns the exit status.
int cameras_main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace qtv::cli
