// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtv/cli/cameras.h"

#include <memory>

#include "command_line/output_file.h"
#include "command_line/values.h"
#include "qtv/formats/camera_plan_formats.h"
#include "cameras/camera_suggest.h"

namespace qtv::cli {

namespace {

using command_line::UsageError;

// Registers the two-camera planner as a subcommand and runs it. Parsing fills a shared options
// struct, and the subcommand's callback passes it to a runner, either run_cameras or one supplied
// by the caller. run_cameras checks the words typed, computes a plan or a list of suggestions, and
// formats it into one string before anything is written. Its failures arrive as exceptions and
// leave as a message and a status. cameras_main wraps this in a parser of its own and returns the
// status left in CamerasIo.
std::string one_line(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') {
      c = ' ';
    }
  }
  return text;
}

// Only the message goes through one_line, so a line break inside a typed name cannot split the
// report; the one newline is added here.
void say(CamerasIo& io, bool japanese, const command_line::Message& message) {
  io.err << "qtv cameras: " << one_line(japanese ? message.ja : message.en) << "\n";
}

}  // namespace

void add_cameras(CLI::App& app, CamerasIo& io, bool japanese_help) {
  // The lambda keeps a reference to io, so io must outlive the parsing of app.
  add_cameras_with(app, japanese_help,
                   [&io](const CamerasOptions& options) { io.status = run_cameras(options, io); });
}

void add_cameras_with(CLI::App& app, bool japanese_help,
                      std::function<void(const CamerasOptions&)> run) {
  // The options are shared because parsing writes into them after this function has returned; the
  // copy held by the callback keeps them alive until then.
  auto options = std::make_shared<CamerasOptions>();
  CLI::App* sub = app.add_subcommand(
      "cameras", japanese_help
                     ? "２台のカメラの写野の流星層での重なりと交差角"
                     : "Two cameras: footprints at meteor height, overlap, crossing angle");
  add_camera_options(*sub, options->cameras, japanese_help);
  sub->add_flag("--suggest", options->suggest,
                japanese_help ? "カメラ２の向きの候補を探す" : "Search camera 2's best pointings");
  sub->add_option("--format", options->format, "table|json|csv|geojson|kml");
  sub->add_option("-o,--output", options->output,
                  japanese_help ? "書き出すファイル" : "File to write");
  sub->add_option("--lang", options->lang, "ja|en");
  sub->callback([options, run] { run(*options); });
}

int run_cameras(const CamerasOptions& options, CamerasIo& io) {
  // Anything but "en" counts as Japanese, so an invalid --lang such as "fr" is itself reported in
  // Japanese.
  const bool ja = options.lang != "en";
  try {
    if (!options.lang.empty()) command_line::one_of(options.lang, "--lang", {"ja", "en"});
    const std::string f = command_line::one_of(options.format, "--format",
                                               {"table", "json", "csv", "geojson", "kml"});
    // Suggestions have no GeoJSON or KML form, so the pair is refused before the cameras are read
    // or the search starts.
    if (options.suggest && (f == "geojson" || f == "kml")) {
      throw UsageError({"--suggest の結果は table, json, csv で出力します",
                        "--suggest writes table, json or csv"});
    }
    const CameraInput input = read_camera_input(options.cameras);

    std::string text;
    if (options.suggest) {
      observing::SuggestRequest request;
      request.plan = input.request;
      const observing::Result<std::vector<observing::Suggestion>> outcome =
          observing::suggest_second_pointing(request);
      // A computation fault is rethrown as a usage error, so the handler below reports it with
      // status 2.
      if (!outcome.ok()) {
        throw UsageError(fault_words(outcome.error()));
      }
      const formats::SuggestReport report{input.request.first, input.request.second,
                                          outcome.value(), input.radiant};
      text = f == "json"  ? formats::suggestions_json(report)
             : f == "csv" ? formats::suggestions_csv(report)
                          : formats::suggestions_table(report, ja);
    } else {
      const observing::Result<observing::Plan> outcome = observing::plan_cameras(input.request);
      if (!outcome.ok()) {
        throw UsageError(fault_words(outcome.error()));
      }
      const formats::CameraPlanReport report{input.request.first, input.request.second,
                                             outcome.value(), input.radiant};
      // one_of has limited f to five words, so the last branch can only be "table", the one form
      // that depends on the language.
      text = f == "json"      ? formats::plan_json(report)
             : f == "csv"     ? formats::plan_csv(report)
             : f == "geojson" ? formats::plan_geojson(report)
             : f == "kml"     ? formats::plan_kml(report)
                              : formats::plan_table(report, ja);
      // The comparison is strict: an elevation of -0.1 warns and 0.0 does not. The status stays 0.
      if (input.radiant && input.radiant->el_deg < 0.0) {
        say(io, ja,
            {"警告: 輻射点は地平線の下です (カメラ１の地点)",
             "warning: the radiant is below the horizon at camera 1"});
      }
    }
    if (input.warning) say(io, ja, *input.warning);
    if (options.output.empty()) {
      io.out << text;
      return 0;
    }
    // The text is complete by now, so a failed computation never reaches the file.
    command_line::write_file_atomically(
        command_line::path_in_folder(io.folder, std::filesystem::path(options.output)), text);
    return 0;
  } catch (const UsageError& e) {
    say(io, ja, e.message());
    return 2;
  } catch (const command_line::FileError& e) {
    say(io, ja, {"ファイル " + options.output + " に書き込めません", e.what()});
    return 1;
  }
}

int cameras_main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CLI::App app("qtv");
  app.require_subcommand(1);
  // Help texts are fixed when the options are registered, so the language has to be picked before
  // parsing.
  bool english = false;
  for (const std::string& a : args) {
    english = english || a == "en";
  }
  CamerasIo io{out, err, {}};
  add_cameras(app, io, !english);
  // CLI11 takes its argument vector last word first and consumes it from the back.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::Success& e) {
    // Success, which help raises, derives from ParseError and so must be caught before it.
    return app.exit(e, out, err);
  } catch (const CLI::ParseError& e) {
    err << "qtv cameras: " << one_line(e.what()) << "\n";
    return 2;
  }
  return io.status;
}

}  // namespace qtv::cli
