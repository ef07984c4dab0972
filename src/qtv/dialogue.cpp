#include "qtv/dialogue.h"

#include <cstdio>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "numeric/int32.h"
#include "qtv/number_line.h"
#include "qtv/number_prompt.h"
#include "qtv/reports/results.h"
#include "qtv/texts.h"
#include "records/fields_in.h"
#include "records/file_name.h"
#include "records/run_error.h"

namespace qtv {
namespace {

std::string number_text(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

[[noreturn]] void does_not_fit(double value, const char* what) {
  throw records::RunError(std::string("the ") + what + " " + number_text(value) +
                          " does not fit a 32-bit integer");
}

// A typed value plus 0.5, truncated toward zero, as a 32-bit integer; a
// RunError naming `what` when it does not fit.
std::int32_t rounded_to_int32(double value, const char* what) {
  const auto whole = numeric::truncated_int32(value + 0.5);
  if (!whole) does_not_fit(value, what);
  return *whole;
}

// A value truncated toward zero as a 32-bit integer; a RunError naming
// `what` when it does not fit.
std::int32_t truncated_to_int32(double value, const char* what) {
  const auto whole = numeric::truncated_int32(value);
  if (!whole) does_not_fit(value, what);
  return *whole;
}

NumberLine read_date_line_unchecked(Session& session) {
  session.out.record().text(texts::kDatePrompt).open();
  return parse_number_line(session.in.read_number_text(80, "the date"), 80);
}

}  // namespace

void ask_reals(Session& session, std::string_view prompt, std::initializer_list<double*> values,
               std::string_view what) {
  session.out.record().text(prompt).open();
  records::read_free_reals(session.in, std::span<double* const>(values.begin(), values.size()),
                           what);
}

records::OutputUnit& Session::file() {
  if (!output_file) throw records::RunError("no output file is open");
  return output_file->unit();
}

bool ask_output_file(Session& session) {
  session.out.record().text(texts::kOutputFilePrompt).open();
  const std::string answer = session.in.read_text(20, "the output file name");
  if (answer[0] == ' ') return false;
  const std::string name(answer.substr(0, answer.find_last_not_of(' ') + 1));
  session.output_file = std::make_unique<records::OutputFile>(
      session.folder / records::typed_file_path(name, session.out.encoding()),
      "the file \"" + name + "\"");
  return true;
}

bool ask_site_and_equinox(Session& session) {
  DialogueState& s = session.state;
  ask_reals(session, texts::kSitePrompt, {&s.site.longitude_deg, &s.site.latitude_deg},
            "the site's longitude and latitude");
  do {
    ask_reals(session, texts::kEquinoxPrompt, {&s.equinox}, "the equinox");
  } while (s.equinox != 2000.0 && s.equinox != 1950.0);
  return true;
}

bool ask_right_ascension_and_declination(Session& session) {
  DialogueState& s = session.state;
  ask_reals(session, texts::kRaDecPrompt, {&s.right_ascension, &s.declination},
            "the right ascension and declination");
  return true;
}

bool ask_azimuth_and_elevation(Session& session) {
  DialogueState& s = session.state;
  ask_reals(session, texts::kAzElPrompt, {&s.azimuth, &s.elevation}, "the azimuth and elevation");
  return true;
}

bool ask_station_directions(Session& session) {
  DialogueState& s = session.state;
  ask_reals(session, texts::kStation1Prompt, {&s.station1_azimuth, &s.station1_elevation},
            "station 1's azimuth and elevation");
  ask_reals(session, texts::kStation2Prompt, {&s.station2_azimuth, &s.station2_elevation},
            "station 2's azimuth and elevation");
  return true;
}

bool ask_station_offset_and_height(Session& session) {
  DialogueState& s = session.state;
  ask_reals(session, texts::kStation2OffsetPrompt, {&s.station2_east_km, &s.station2_north_km},
            "station 2's offset east and north");
  ask_reals(session, texts::kMeanHeightPrompt, {&s.mean_height_km}, "the mean height");
  return true;
}

bool ask_decimals(Session& session) {
  session.out.record().text(texts::kDecimalsPrompt).open();
  records::read_free_integer(session.in, session.state.decimals, "the number of decimals");
  return true;
}

void date_loop(Session& session, DateLines lines, const std::function<bool(Session&)>& at_date) {
  DialogueState& s = session.state;
  while (true) {
    session.out.blank();
    const NumberLine date =
        lines == DateLines::refused_when_unreadable
            ? ask_number_line(session.in, session.out, texts::kDatePrompt, "the date")
            : read_date_line_unchecked(session);
    if (date.count == 0) return;
    s.year = date.values[0];
    s.month = date.values[1];
    s.day = date.values[2];
    s.year_int = rounded_to_int32(s.year, "year");
    s.month_int = rounded_to_int32(s.month, "month");
    s.day_int = rounded_to_int32(s.day, "day");
    const observing::Result<observing::SiteDay> day = observing::site_day(s.site, s.date());
    if (!day.ok()) throw records::RunError("the date gives no finite sidereal time");
    s.site_day = day.value();
    if (!at_date(session)) return;
  }
}

void write_sidereal_line(Session& session) {
  reports::write_sidereal_line(session.out, session.state.site_day.gmst0_hours);
}

void time_loop(Session& session, const std::function<void(Session&)>& at_time) {
  DialogueState& s = session.state;
  while (true) {
    const NumberLine time =
        ask_number_line(session.in, session.out, texts::kTimePrompt, "the time");
    if (time.count == 0) return;
    s.hour = time.values[0];
    s.minute = time.values[1];
    s.second = time.values[2];
    at_time(session);
  }
}

std::optional<HourRange> ask_hour_range(Session& session) {
  const NumberLine range =
      ask_number_line(session.in, session.out, texts::kHourRangePrompt, "the hour range");
  if (range.count == 0) return std::nullopt;
  return HourRange{truncated_to_int32(range.values[0], "first hour"),
                   truncated_to_int32(range.values[1], "last hour")};
}

}  // namespace qtv
