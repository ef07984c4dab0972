#include "qtv/program.h"

#include <cmath>
#include <string>
#include <vector>

#include "qtv/dialogue.h"
#include "qtv/help.h"
#include "qtv/modes/reentry.h"
#include "qtv/modes/target_track.h"
#include "qtv/number_line.h"
#include "qtv/texts.h"
#include "records/run_error.h"
#include "records/units.h"

namespace qtv {
namespace {

// Prints the choices at the top of each pass of run_menu, which reads the reply, lets choose_mode
// turn it into a mode and hands the session to run_mode. The menu comes back only after the help
// text; once a mode has run, the run ends. A RunError thrown by the menu or the mode ends in
// run_program, as a report and exit status 1.
void show_menu(records::OutputUnit& out) {
  out.blank();
  out.line({texts::kMenu1});
  out.line({texts::kMenu2});
  out.line({texts::kMenu3});
  out.line({texts::kMenu4});
  out.line({texts::kMenu5, texts::kForStarChart});
  out.line({texts::kMenu6, texts::kForStarChart});
}

// The mode walk: every mode but 33 goes through these steps in this order;
// a step runs only for the modes listed with it (an empty list: every
// mode). A step that returns false ends the run.
struct WalkStep {
  std::vector<std::int32_t> modes;
  bool (*run)(Session&);
};

const std::vector<WalkStep>& mode_walk() {
  static const std::vector<WalkStep> walk = {
      {{32}, &target_point_setup},
      {{2, 12, 19, 21, 32}, &ask_output_file},
      {{1, 2, 11, 12, 19, 21, 22}, &ask_site_and_equinox},
      {{1, 2, 21, 22}, &ask_right_ascension_and_declination},
      {{11, 12, 19}, &ask_azimuth_and_elevation},
      {{21}, &ask_station_directions},
      {{22}, &ask_station_offset_and_height},
      {{2, 12}, &ask_decimals},
      {{}, &date_loop},
  };
  return walk;
}

void run_mode(Session& session) {
  if (session.state.mode == 33) {
    run_reentry_track(session);
    return;
  }
  for (const WalkStep& step : mode_walk()) {
    bool applies = step.modes.empty();
    for (std::int32_t m : step.modes) applies = applies || m == session.state.mode;
    if (applies && !step.run(session)) return;
  }
}

// The menu loop; returns when the run is to end.
void run_menu(Session& session) {
  while (true) {
    show_menu(session.out);
    const std::string reply = session.in.read_number_text(80, "the menu reply");
    const NumberLine choice = parse_number_line(reply, 80);
    if (choice.count == 0) return;
    session.out.blank();
    if (reply[0] == '?') {
      session.out.line({texts::kBannerLeft, texts::kBannerRight});
      show_help(session.in, session.out);
      continue;
    }
    session.state.mode = choose_mode(choice.count, choice.values[0]);
    run_mode(session);
    return;
  }
}

}  // namespace

std::int32_t choose_mode(std::int32_t /*count*/, double first_value) {
  const double mode = std::trunc(first_value + 0.5);
  if (!(mode >= -2147483648.0 && mode <= 2147483647.0)) return 0;
  return static_cast<std::int32_t>(mode);
}

int run_program(std::istream& console_in, std::ostream& console_out,
                records::Encoding console_encoding, const std::filesystem::path& working_folder) {
  records::InputUnit in(console_in, "the console", console_encoding);
  records::OutputUnit out(console_out, console_encoding, "the console");
  Session session(in, out, working_folder);
  try {
    run_menu(session);
    if (session.output_file) session.output_file->close();
    out.flush();
    return 0;
  } catch (const records::RunError& error) {
    // Close the output file with what it holds, then report.
    try {
      if (session.output_file) session.output_file->close();
    } catch (const records::RunError&) {
      // The first fault is the one reported.
    }
    try {
      if (out.line_open()) out.write_bytes("\r\n");
      out.record().text("qtv: ").bytes(error.what()).end();
      out.flush();
    } catch (const records::RunError&) {
      // The console itself cannot be written: the exit status still tells.
    }
    return 1;
  }
}

}  // namespace qtv
