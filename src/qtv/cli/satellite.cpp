// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtv/cli/satellite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "base/time_text.h"
#include "command_line/output_file.h"
#include "satellite/civil_time.h"
#include "satellite/element_set.h"
#include "satellite/satellite_passes.h"
#include "satellite/sgp4.h"
#include "qtv/trajectory_writer.h"

namespace qtv::cli {
namespace {

namespace fs = std::filesystem;
using namespace qtv::observing;

// A message in both languages.
struct Text {
  std::string ja, en;
};

// Exit status 2: one line.
struct UsageError : std::runtime_error {
  explicit UsageError(Text t) : std::runtime_error(t.en), text(std::move(t)) {}
  Text text;
};

// Exit status 1: a file that does not read or write, a satellite not found.
struct FileError : std::runtime_error {
  explicit FileError(Text t) : std::runtime_error(t.en), text(std::move(t)) {}
  Text text;
};

// Spans longer than this are refused: the elements are good for days.
constexpr double kMaxSpanDays = 366.0;
// Warn when the window lies further than this from the elements' epoch.
constexpr double kStaleDays = 14.0;

void write_line(const SatelliteContext& c, const Text& t) {
  c.err << records::encode_text("qtv: " + (c.english ? t.en : t.ja) + "\n", c.encoding);
}

double read_number(const std::string& text, const std::string& option) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const double v = std::strtod(begin, &end);
  if (text.empty() || end == begin || *end != '\0' || !std::isfinite(v)) {
    throw UsageError(
        {option + " は数で: \"" + text + "\"", option + " takes a number: \"" + text + "\""});
  }
  return v;
}

// A time option's UTC Julian Date.
double read_time(const std::string& text, const std::string& option) {
  const auto read = qtv::base::read_instant_text(text);
  if (const auto* instant = std::get_if<qtv::base::CivilInstant>(&read)) {
    return qtv::base::utc_julian_date(*instant);
  }
  throw UsageError({option + " の時刻は 2026-12-14T02:00[:SS][+09:00|Z] の形で: \"" + text + "\"",
                    option + " takes a time as 2026-12-14T02:00[:SS][+09:00|Z]: \"" + text + "\""});
}

// JST clock of a UTC Julian Date, to the whole second.
bunlib::ClockTime jst_clock(double jd_utc) {
  const double jst = jd_utc + kJstOffsetHours / 24.0;
  bunlib::ClockTime t = clock_of_julian_date(std::round(jst * 86400.0) / 86400.0);
  t.second = std::round(t.second);
  return t;
}

std::string time_text(double jd_utc, bool iso) {
  const bunlib::ClockTime t = jst_clock(jd_utc);
  char text[64];
  std::snprintf(text, sizeof text,
                iso ? "%04d-%02d-%02dT%02d:%02d:%02d+09:00" : "%04d-%02d-%02d %02d:%02d:%02d",
                static_cast<int>(t.year), static_cast<int>(t.month), static_cast<int>(t.day),
                static_cast<int>(t.hour), static_cast<int>(t.minute), static_cast<int>(t.second));
  return text;
}

// The shortest text that reads back as the same double.
std::string number(double v) {
  if (!std::isfinite(v)) return "";
  char text[40];
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*g", precision, v);
    if (std::strtod(text, nullptr) == v) break;
  }
  return text;
}

std::string fixed(double v, int width, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%*.*f", width, decimals, v);
  return text;
}

std::string json_string(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\u%04x", c);
      out += esc;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

enum class Format { records, csv, json, trajectory };

// Everything both subcommands read first.
struct Request {
  ElementSet set;
  Sgp4Model model;
  GeodeticPoint site;
  double from = 0.0, to = 0.0;
  std::optional<double> std_mag;
  Format format = Format::records;
  std::optional<fs::path> output;
  std::optional<double> stale_days;  // the window's farthest day from the epoch, when stale
};

Format read_format(const SatelliteOptions& o, bool trajectory_allowed) {
  const bool dat = !o.output.empty() && (fs::path(o.output).extension() == ".dat" ||
                                         fs::path(o.output).extension() == ".DAT");
  if (dat && trajectory_allowed) {
    if (!o.format.empty()) {
      throw UsageError({"-o の .dat はモード 33 の軌跡ファイルで、--format は付けられません",
                        "a .dat file of -o is mode 33's trajectory file: --format does not apply"});
    }
    return Format::trajectory;
  }
  if (o.format.empty() || o.format == "records") return Format::records;
  if (o.format == "csv") return Format::csv;
  if (o.format == "json") return Format::json;
  throw UsageError({"--format は records, csv, json のどれか: \"" + o.format + "\"",
                    "--format is records, csv or json: \"" + o.format + "\""});
}

std::string read_whole_file(const fs::path& path, const std::string& shown) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw FileError(
        {shown + ": 要素ファイルを開けません", shown + ": cannot open the element file"});
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) throw FileError({shown + ": 読めません", shown + ": cannot be read"});
  return bytes.str();
}

// How far positions from elements `days` from their epoch may be off, for
// a low orbit such as the ISS's: about 2 km a day from the epoch (the fit
// and the model), and the drag, whose half-derivative of the mean motion a
// set gives and which the Sun's activity changes by half or more, adds
// along the track about 0.4 km times the square of the days (half the ISS's
// drag term of 2e-5 rev/day^2 wrong, over its 42 600 km orbit). Manoeuvres
// (the ISS is reboosted every few weeks) are not in the elements at all.
// Higher orbits drift less. Rough figures, to say how little to trust.
double rough_error_km(double days) { return 2.0 * days + 0.4 * days * days; }
// Beyond this the figures mean nothing.
constexpr double kMeaninglessKm = 1000.0;

// One significant figure, for rough figures.
std::string rough(double v) {
  const double unit = std::pow(10.0, std::floor(std::log10(v)));
  return std::to_string(static_cast<long>(std::round(v / unit) * unit));
}

Text stale_warning(double epoch, double days) {
  const std::string n = std::to_string(static_cast<long>(std::round(days)));
  const Text head = {"警告: 要素の元期 " + time_text(epoch, true) + " から " + n +
                         " 日離れているので、位置は信用できません。",
                     "warning: the elements' epoch " + time_text(epoch, true) + " is " + n +
                         " days away: the positions cannot be trusted. "};
  const double km = rough_error_km(days);
  if (km >= kMeaninglessKm) {
    return {
        head.ja + "ずれは元期から 1 日に数 km ずつ増え、しだいに速く増えます。" + n +
            " 日では 1000 km を超え、位置も通過の時刻も意味がありません。近い元期の要素を使ってください",
        head.en + "Their error grows by a few km a day from the epoch, and faster later; at " + n +
            " days it is over 1000 km, and the positions and the pass times mean nothing. "
            "Use elements of a nearer epoch"};
  }
  // The time a low satellite takes over the error, at about 7.5 km/s.
  const double seconds = km / 7.5;
  const bool in_seconds = std::stol(rough(seconds)) < 60;
  const std::string ja_time =
      in_seconds ? "約 " + rough(seconds) + " 秒" : "約 " + rough(seconds / 60.0) + " 分";
  const std::string en_time =
      in_seconds ? "about " + rough(seconds) + " s" : "about " + rough(seconds / 60.0) + " min";
  return {head.ja + "ずれは元期から 1 日に数 km ずつ増え、しだいに速く増えます。" + n +
              " 日では低い軌道でおよそ " + rough(km) + " km、通過の時刻は" + ja_time + "ずれます",
          head.en + "Their error grows by a few km a day from the epoch, and faster later; at " +
              n + " days perhaps " + rough(km) + " km for a low orbit, the pass times " + en_time +
              " off"};
}

// An element file that does not read, in words that say what the line
// should be: a missing line 1 or line 2 as such, any other fault with the
// field it is in.
Text element_file_fault(const std::string& file, const ElementSetError& e) {
  const std::string ja = file + " " + std::to_string(e.line) + " 行目: ";
  const std::string en = file + " line " + std::to_string(e.line) + ": ";
  const bool missing = e.message.starts_with("missing");
  if (e.field == "line 1" && e.message.ends_with("after the name line")) {
    return {ja + (missing ? "衛星名の次に「1 」で始まる TLE の 1 行目がありません"
                          : "衛星名の次の行は「1 」で始まる TLE の 1 行目です"),
            en + (missing ? "the satellite's name must be followed by the TLE's line 1, "
                            "starting \"1 \", and the file ends"
                          : "after the satellite's name comes the TLE's line 1, starting \"1 \"")};
  }
  if (e.field == "line 2" && e.message.ends_with("after line 1")) {
    return {ja + (missing ? "TLE の 1 行目の次に「2 」で始まる 2 行目がありません"
                          : "TLE の 1 行目の次の行は「2 」で始まる 2 行目です"),
            en + (missing ? "the TLE's line 1 must be followed by its line 2, starting \"2 \", "
                            "and the file ends"
                          : "after the TLE's line 1 comes its line 2, starting \"2 \"")};
  }
  return {file + " " + std::to_string(e.line) + " 行目 (" + e.field + "): " + e.message,
          file + " line " + std::to_string(e.line) + " (" + e.field + "): " + e.message};
}

Request read_request(const SatelliteOptions& o, const SatelliteContext& c,
                     bool trajectory_allowed) {
  Request r;
  // Usage first, files after.
  if (o.site.size() < 2 || o.site.size() > 3) {
    throw UsageError({"--site は 経度 緯度 [高さ m]", "--site takes LON LAT [HEIGHT_M]"});
  }
  r.site.lon_deg = read_number(o.site[0], "--site");
  r.site.lat_deg = read_number(o.site[1], "--site");
  r.site.height_km = o.site.size() == 3 ? read_number(o.site[2], "--site") / 1000.0 : 0.0;
  if (r.site.lat_deg < -90.0 || r.site.lat_deg > 90.0 || r.site.lon_deg < -180.0 ||
      r.site.lon_deg > 360.0 || r.site.height_km < -1.0 || r.site.height_km > 100.0) {
    throw UsageError({"--site の経度は -180〜360、緯度は -90〜90、高さは -1000〜100000 m",
                      "--site: longitude -180 to 360, latitude -90 to 90, height -1000 to "
                      "100000 m"});
  }
  r.from = read_time(o.from, "--from");
  r.to = read_time(o.to, "--to");
  if (!(r.to > r.from)) {
    throw UsageError({"終了日時 (--to) は開始日時 (--from) より後にしてください",
                      "the end (--to) must come after the start (--from)"});
  }
  if (r.to - r.from > kMaxSpanDays) {
    throw UsageError(
        {"--from から --to までは 366 日まで", "--from to --to spans 366 days at most"});
  }
  if (!o.std_mag.empty()) {
    r.std_mag = read_number(o.std_mag, "--std-mag");
    if (*r.std_mag < -30.0 || *r.std_mag > 30.0) {
      throw UsageError({"--std-mag は -30〜30", "--std-mag is -30 to 30"});
    }
  }
  r.format = read_format(o, trajectory_allowed);
  if (!o.output.empty()) r.output = fs::path(o.output);

  const fs::path tle = command_line::path_in_folder(c.folder, fs::path(o.tle));
  const std::string text = read_whole_file(tle, o.tle);
  const ElementCatalogue catalogue = read_element_catalogue(text);
  const auto file_error = [&](const ElementSetError& e) {
    return FileError(element_file_fault(o.tle, e));
  };
  // A file with no good set at all is refused for its first fault.
  if (catalogue.sets.empty() && !catalogue.skipped.empty()) {
    throw file_error(catalogue.skipped.front().error);
  }
  // The bad sets take part in the choice under their names and numbers, so
  // that asking for one of them is refused for its fault rather than
  // answered with another satellite; their epochs count as far from any
  // window, so that a good set of the same satellite is preferred.
  std::vector<ElementSet> candidates = catalogue.sets;
  for (const SkippedElementSet& bad : catalogue.skipped) {
    ElementSet stand_in;
    stand_in.name = bad.name;
    stand_in.catalogue_number = bad.catalogue_number.value_or(-1);
    stand_in.first_line = bad.first_line;
    stand_in.epoch_jd_whole = -1e9;
    candidates.push_back(stand_in);
  }
  const ElementSetChoice choice =
      choose_element_set(candidates, o.sat, r.from + 0.5 * (r.to - r.from));
  if (std::holds_alternative<ElementSetNotFound>(choice)) {
    throw FileError({o.tle + " に \"" + o.sat + "\" の要素がありません",
                     o.tle + " holds no element set for \"" + o.sat + "\""});
  }
  if (const auto* several = std::get_if<ElementSetAmbiguous>(&choice)) {
    const std::string list = candidate_list(several->candidates);
    const std::string n = std::to_string(several->candidates.size());
    throw UsageError({"--sat \"" + o.sat + "\" は " + n + " 個の衛星に当てはまります: " + list +
                          "。名前全体かカタログ番号で",
                      "--sat \"" + o.sat + "\" fits " + n + " satellites: " + list +
                          "; give the whole name or the catalogue number"});
  }
  const ElementSetChosen& chosen = std::get<ElementSetChosen>(choice);
  for (const SkippedElementSet& bad : catalogue.skipped) {
    if (bad.first_line == chosen.set.first_line) throw file_error(bad.error);
  }
  r.set = chosen.set;
  const auto model = make_sgp4_model(r.set);
  if (!model.ok()) {
    const char* why = describe(model.error().fault);
    throw FileError({o.tle + " " + std::to_string(r.set.first_line) +
                         " 行目の要素は元期で計算できません: " + why,
                     o.tle + " line " + std::to_string(r.set.first_line) +
                         ": the elements give no position at their epoch: " + why});
  }
  r.model = model.value();

  // Warnings once the request stands, the trust in the positions first.
  const double epoch = r.model.epoch_jd_whole + r.model.epoch_jd_fraction;
  const double away = std::fmax(std::fabs(r.from - epoch), std::fabs(r.to - epoch));
  if (away > kStaleDays) {
    r.stale_days = away;
    write_line(c, stale_warning(epoch, away));
  }
  for (const SkippedElementSet& bad : catalogue.skipped) {
    const std::string line = std::to_string(bad.first_line);
    const std::string name =
        bad.name.empty()
            ? (bad.catalogue_number ? std::to_string(*bad.catalogue_number) : std::string("?"))
            : bad.name;
    const ElementSetError& e = bad.error;
    write_line(c, {"警告: " + o.tle + " " + line + " 行目からの組 «" + name +
                       "» は読めないので飛ばします (" + std::to_string(e.line) + " 行目 " +
                       e.field + ": " + e.message + ")",
                   "warning: " + o.tle + ": the set at line " + line + ", \"" + name +
                       "\", does not read and is skipped (line " + std::to_string(e.line) + " " +
                       e.field + ": " + e.message + ")"});
  }
  // The sets of the number found, less the bad ones among them.
  const std::size_t sets_of_number =
      chosen.sets_of_number -
      static_cast<std::size_t>(std::count_if(
          catalogue.skipped.begin(), catalogue.skipped.end(), [&](const SkippedElementSet& bad) {
            return bad.catalogue_number == r.set.catalogue_number;
          }));
  if (sets_of_number > 1) {
    const std::string n = std::to_string(sets_of_number);
    const std::string number = std::to_string(r.set.catalogue_number);
    write_line(c, {"警告: " + number + " の要素は " + n + " 組あり、元期が期間の中央に最も近い " +
                       time_text(epoch, true) + " の組を使います",
                   "warning: " + n + " element sets of " + number + ": using the one of epoch " +
                       time_text(epoch, true) + ", nearest the middle of --from to --to"});
  }
  return r;
}

void warn_stop(const SatelliteContext& c, Fault error, double jd) {
  write_line(
      c, {"警告: " + time_text(jd, true) + " 以後は位置がありません (" + describe(error) + ")",
          "warning: no positions from " + time_text(jd, true) + " on (" + describe(error) + ")"});
}

// Writes `bytes` to standard output or, whole or not at all, to the file.
void deliver(const Request& r, const SatelliteContext& c, const std::string& bytes) {
  if (!r.output) {
    c.out << bytes;
    return;
  }
  const fs::path path = command_line::path_in_folder(c.folder, *r.output);
  fs::path temporary = path;
  temporary += ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    if (!out) {
      std::error_code ec;
      fs::remove(temporary, ec);
      throw FileError(
          {r.output->string() + ": 書き込めません", r.output->string() + ": cannot be written"});
    }
  }
  std::error_code ec;
  fs::rename(temporary, path, ec);
  if (ec) {
    fs::remove(temporary, ec);
    throw FileError(
        {r.output->string() + ": 書き込めません", r.output->string() + ": cannot be written"});
  }
}

std::string heading(const Request& r) {
  std::string name = r.set.name.empty() ? std::string("(no name)") : r.set.name;
  return "# " + name + "  " + std::to_string(r.set.catalogue_number) + "  elements of " +
         time_text(r.model.epoch_jd_whole + r.model.epoch_jd_fraction, false) + " JST  site " +
         fixed(r.site.lon_deg, 0, 4) + " " + fixed(r.site.lat_deg, 0, 4) + " " +
         fixed(r.site.height_km * 1000.0, 0, 0) + " m\n";
}

std::string point_json(const PassPoint& p) {
  return "{\"time\": " + json_string(time_text(p.jd_utc, true)) +
         ", \"az_from_east_deg\": " + number(p.direction.az_from_east_deg) +
         ", \"az_from_north_deg\": " + number(p.direction.az_from_north_deg) +
         ", \"el_deg\": " + number(p.direction.el_deg) + "}";
}

std::string optional_number(const std::optional<double>& v, const char* none) {
  return v ? number(*v) : std::string(none);
}

// A clock time to the second, the direction from north and the elevation,
// for the table; dashes where there is none. The date comes in front where
// it is not the rise's (a pass across midnight, or of days).
std::string visible_cell(const std::optional<PassPoint>& p, double rise_jd_utc) {
  if (!p) return "         -     -     -";
  const std::string when = time_text(p->jd_utc, false);
  const bool same_day = when.substr(0, 10) == time_text(rise_jd_utc, false).substr(0, 10);
  return "  " + (same_day ? when.substr(11) : when) + fixed(p->direction.az_from_north_deg, 6, 1) +
         fixed(p->direction.el_deg, 6, 1);
}

std::string passes_text(const Request& r, const std::vector<Pass>& passes) {
  std::string s;
  switch (r.format) {
    case Format::json: {
      s = "[";
      for (std::size_t k = 0; k < passes.size(); ++k) {
        const Pass& p = passes[k];
        const auto point = [](const std::optional<PassPoint>& q) {
          return q ? point_json(*q) : std::string("null");
        };
        s += k == 0 ? "\r\n" : ",\r\n";
        s += "  {\"rise\": " + point_json(p.rise) +
             ",\r\n   \"culmination\": " + point_json(p.culmination) +
             ",\r\n   \"set\": " + point_json(p.set) +
             ",\r\n   \"visible\": " + (p.visible ? "true" : "false") +
             ", \"magnitude\": " + optional_number(p.magnitude, "null") +
             ",\r\n   \"visible_start\": " + point(p.visible_start) +
             ",\r\n   \"visible_end\": " + point(p.visible_end) +
             ",\r\n   \"visible_max_el_deg\": " + optional_number(p.visible_max_el_deg, "null") +
             ", \"brightest_magnitude\": " + optional_number(p.magnitude, "null") +
             ",\r\n   \"rise_truncated\": " + (p.risen_at_start ? "true" : "false") +
             ", \"set_truncated\": " + (p.up_at_end ? "true" : "false") + "}";
      }
      s += passes.empty() ? "]\r\n" : "\r\n]\r\n";
      return s;
    }
    case Format::csv: {
      for (const char* part : {"rise", "culmination", "set"}) {
        s += std::string(s.empty() ? "" : ",") + part + "_time," + part + "_az_from_east_deg," +
             part + "_az_from_north_deg," + part + "_el_deg";
      }
      // Columns come only at the end, after those of old: readers read by
      // position.
      s += ",visible,magnitude,rise_truncated,set_truncated";
      for (const char* part : {"visible_start", "visible_end"}) {
        s += std::string(",") + part + "_time," + part + "_az_from_east_deg," + part +
             "_az_from_north_deg," + part + "_el_deg";
      }
      s += ",visible_max_el_deg,brightest_magnitude\r\n";
      const auto point = [](const std::optional<PassPoint>& q) {
        if (!q) return std::string(",,,,");
        return "," + time_text(q->jd_utc, true) + "," + number(q->direction.az_from_east_deg) +
               "," + number(q->direction.az_from_north_deg) + "," + number(q->direction.el_deg);
      };
      for (const Pass& p : passes) {
        for (const PassPoint* q : {&p.rise, &p.culmination, &p.set}) {
          s += (q == &p.rise ? "" : ",") + time_text(q->jd_utc, true) + "," +
               number(q->direction.az_from_east_deg) + "," +
               number(q->direction.az_from_north_deg) + "," + number(q->direction.el_deg);
        }
        s += std::string(",") + (p.visible ? "true" : "false") + "," +
             optional_number(p.magnitude, "") + "," + (p.risen_at_start ? "true" : "false") + "," +
             (p.up_at_end ? "true" : "false") + point(p.visible_start) + point(p.visible_end) +
             "," + optional_number(p.visible_max_el_deg, "") + "," +
             optional_number(p.magnitude, "") + "\r\n";
      }
      return s;
    }
    default: {
      s = heading(r);
      s += "# JST; azimuth from north (0-360), elevation in degrees; visible: sunlit, the Sun "
           "below -6 degrees, at or above --min-el\r\n";
      s += "#        rise            az    el      highest point     az    el        set       "
           "      az    el  visible   mag    appears    az    el  vanishes    az    el\r\n";
      for (const Pass& p : passes) {
        for (const PassPoint* q : {&p.rise, &p.culmination, &p.set}) {
          s += (q == &p.rise ? "" : "  ") + time_text(q->jd_utc, false) +
               fixed(q->direction.az_from_north_deg, 6, 1) + fixed(q->direction.el_deg, 6, 1);
        }
        s += p.visible ? "  yes    " : "  no     ";
        s += p.magnitude ? fixed(*p.magnitude, 5, 1) : std::string("    -");
        s += visible_cell(p.visible_start, p.rise.jd_utc) +
             visible_cell(p.visible_end, p.rise.jd_utc);
        if (p.visible_parts > 1) s += "  (" + std::to_string(p.visible_parts) + " visible parts)";
        if (p.risen_at_start) s += "  (up at --from)";
        if (p.up_at_end) s += "  (up at --to)";
        s += "\r\n";
      }
      if (passes.empty() && r.stale_days) {
        s += "# no pass found with these elements, " +
             std::to_string(static_cast<long>(std::round(*r.stale_days))) +
             " days from their epoch: this says nothing of the satellite's true passes\r\n";
      }
      return s;
    }
  }
}

std::string track_text(const Request& r, const Track& track) {
  const std::vector<std::string> columns = {
      "time",     "az_from_east_deg", "az_from_north_deg", "el_deg",  "ra_deg",    "dec_deg",
      "range_km", "sunlit",           "lat_deg",           "lon_deg", "height_km", "sun_el_deg",
      "magnitude"};
  std::string s;
  const auto values = [&](const SatelliteView& v) {
    return std::vector<std::string>{time_text(v.jd_utc, true),
                                    number(v.direction.az_from_east_deg),
                                    number(v.direction.az_from_north_deg),
                                    number(v.direction.el_deg),
                                    number(v.ra_deg),
                                    number(v.dec_deg),
                                    number(v.direction.range_km),
                                    v.sunlit ? "true" : "false",
                                    number(v.sub_point.lat_deg),
                                    number(v.sub_point.lon_deg),
                                    number(v.sub_point.height_km),
                                    number(v.sun_el_deg),
                                    v.magnitude ? number(*v.magnitude) : ""};
  };
  switch (r.format) {
    case Format::json: {
      s = "[";
      for (std::size_t k = 0; k < track.samples.size(); ++k) {
        const auto cells = values(track.samples[k]);
        s += k == 0 ? "\r\n  {" : ",\r\n  {";
        for (std::size_t j = 0; j < columns.size(); ++j) {
          std::string cell = cells[j];
          if (j == 0) cell = json_string(cell);
          if (cell.empty()) cell = "null";
          s += (j == 0 ? "\"" : ", \"") + columns[j] + "\": " + cell;
        }
        s += "}";
      }
      s += track.samples.empty() ? "]\r\n" : "\r\n]\r\n";
      return s;
    }
    case Format::csv: {
      for (std::size_t j = 0; j < columns.size(); ++j) s += (j ? "," : "") + columns[j];
      s += "\r\n";
      for (const SatelliteView& v : track.samples) {
        const auto cells = values(v);
        for (std::size_t j = 0; j < cells.size(); ++j) s += (j ? "," : "") + cells[j];
        s += "\r\n";
      }
      return s;
    }
    default: {
      s = heading(r);
      s += "# JST; azimuth from north; right ascension and declination J2000.0; the "
           "satellite's latitude, longitude and height on WGS-84\r\n";
      s += "#  date     time        az     el      ra      dec   range_km    lat      lon   "
           "height_km  sun  sun_el   mag\r\n";
      for (const SatelliteView& v : track.samples) {
        s += time_text(v.jd_utc, false) + fixed(v.direction.az_from_north_deg, 7, 2) +
             fixed(v.direction.el_deg, 7, 2) + fixed(v.ra_deg, 8, 3) + fixed(v.dec_deg, 8, 3) +
             fixed(v.direction.range_km, 10, 1) + fixed(v.sub_point.lat_deg, 8, 3) +
             fixed(v.sub_point.lon_deg, 9, 3) + fixed(v.sub_point.height_km, 10, 2) +
             (v.sunlit ? "  lit" : "  shd") + fixed(v.sun_el_deg, 7, 1) +
             (v.magnitude ? fixed(*v.magnitude, 6, 1) : std::string("     -")) + "\r\n";
      }
      return s;
    }
  }
}

// Mode 33's trajectory file: the site, the JST date of the first point and
// a record per sample (hours past 24 for the following days).
std::string trajectory_text(const Request& r, const Track& track, const SatelliteContext& c) {
  TrajectoryHeader header;
  header.site.longitude = r.site.lon_deg;
  header.site.latitude = r.site.lat_deg;
  const double first = track.samples.empty() ? r.from : track.samples.front().jd_utc;
  const bunlib::ClockTime day = jst_clock(first);
  header.date = {static_cast<std::int32_t>(day.year), static_cast<std::int32_t>(day.month),
                 static_cast<std::int32_t>(day.day)};
  const double day_start_utc =
      julian_date(header.date.year, header.date.month, header.date.day) - kJstOffsetHours / 24.0;
  // Mode 33's absolute magnitude is seen from 100 km, the standard one from
  // 1000 km: 5 magnitudes brighter.
  const double absolute = r.std_mag ? *r.std_mag - 5.0 : 0.0;
  if (!r.std_mag) {
    write_line(c, {"警告: --std-mag がないので軌跡ファイルの絶対等級は 0",
                   "warning: without --std-mag the trajectory file's absolute magnitudes are 0"});
  }
  std::vector<TrackRecord> records;
  for (const SatelliteView& v : track.samples) {
    const long seconds = std::lround((v.jd_utc - day_start_utc) * 86400.0);
    TrackRecord t;
    t.hour = static_cast<int>(seconds / 3600);
    t.minute = static_cast<int>((seconds / 60) % 60);
    t.second = static_cast<int>(seconds % 60);
    t.longitude = v.sub_point.lon_deg;
    t.latitude = v.sub_point.lat_deg;
    t.height_km = v.sub_point.height_km;
    t.absolute_magnitude = absolute;
    records.push_back(t);
  }
  const TrajectoryText text = format_trajectory_file(header, records);
  if (text.error != TrajectoryWriteError::none) {
    throw UsageError(
        {"軌跡ファイルに書けない値があります (99 時間を超える、または高さが 8 桁を超える)",
         "a value does not fit the trajectory file (more than 99 hours, or a "
         "height wider than 8 columns)"});
  }
  return text.bytes;
}

int guarded(const SatelliteContext& c, const std::function<int()>& run) {
  try {
    return run();
  } catch (const UsageError& e) {
    write_line(c, e.text);
    return 2;
  } catch (const FileError& e) {
    write_line(c, e.text);
    return 1;
  }
}

void add_shared_options(CLI::App& sub, SatelliteOptions& o, bool english) {
  sub.add_option(
         "--tle", o.tle,
         english ? "Element-set file (two- or three-line sets)" : "軌道要素 (TLE) のファイル")
      ->required();
  sub.add_option("--sat", o.sat,
                 english ? "Satellite: its catalogue number, its name or a part of it"
                         : "衛星: カタログ番号、名前またはその一部")
      ->required();
  sub.add_option(
         "--site", o.site,
         english ? "Site: east longitude, north latitude [height m]" : "観測地: 東経 北緯 [高さ m]")
      ->required()
      ->expected(2, 3)
      ->allow_extra_args(false);
  sub.add_option("--from", o.from,
                 english ? "Start, 2026-12-14T02:00[:SS][+09:00|Z] (JST)"
                         : "開始 2026-12-14T02:00[:SS][+09:00|Z] (JST)")
      ->required();
  sub.add_option("--to", o.to, english ? "End, as --from" : "終了 (--from と同じ形)")->required();
  sub.add_option(
      "--std-mag", o.std_mag,
      english ? "Standard magnitude (at 1000 km, half lit)" : "標準等級 (1000 km、半月状)");
  sub.add_option("--format", o.format,
                 english ? "records (default), csv or json" : "records (既定), csv, json");
  sub.add_option("-o,--output", o.output, english ? "Write to this file" : "このファイルに書く");
  // --lang belongs to the program; let it pass up.
  sub.fallthrough();
}

}  // namespace

int run_satellite_passes(const SatelliteOptions& o, SatelliteContext& c) {
  return guarded(c, [&] {
    double min_el = 0.0;
    if (!o.min_el.empty()) {
      min_el = read_number(o.min_el, "--min-el");
      if (min_el < -5.0 || min_el > 89.0) {
        throw UsageError({"--min-el は -5〜89 度", "--min-el is -5 to 89 degrees"});
      }
    }
    const Request r = read_request(o, c, false);
    PassRequest request;
    request.site = r.site;
    request.from_jd_utc = r.from;
    request.to_jd_utc = r.to;
    request.min_el_deg = min_el;
    request.standard_magnitude = r.std_mag;
    const PassSearch found = find_passes(r.model, request);
    deliver(r, c, passes_text(r, found.passes));
    if (found.passes.empty() && r.stale_days) {
      const std::string n = std::to_string(static_cast<long>(std::round(*r.stale_days)));
      write_line(
          c,
          {"警告: 元期から " + n +
               " 日離れたこの要素では通過が見つかりませんでした。実際に通過がないということではありません",
           "warning: no pass was found with these elements, " + n +
               " days from their epoch; that does not mean the satellite does not pass"});
    }
    if (found.error) warn_stop(c, *found.error, found.error_jd_utc);
    return 0;
  });
}

int run_satellite_track(const SatelliteOptions& o, SatelliteContext& c) {
  return guarded(c, [&] {
    double every = 10.0;
    if (!o.every.empty()) {
      every = read_number(o.every, "--every");
      if (every < 1.0 || every > 86400.0 || every != std::floor(every)) {
        throw UsageError({"--every は 1〜86400 の整数 (秒)",
                          "--every is a whole number of seconds, 1 to 86400"});
      }
    }
    const Request r = read_request(o, c, true);
    TrackRequest request;
    request.site = r.site;
    request.from_jd_utc = r.from;
    request.to_jd_utc = r.to;
    request.step_seconds = every;
    request.standard_magnitude = r.std_mag;
    const long count = track_sample_count(request);
    if (r.format == Format::trajectory && count > kMaxTrackPoints) {
      throw UsageError(
          {"軌跡ファイルは 1000 点まで (モード 33 が読むのは 1000 点まで): " +
               std::to_string(count) + " 点になります。--every を長く、または --from〜--to を短く",
           "a trajectory file holds at most 1000 points (mode 33 reads no more): this would be " +
               std::to_string(count) + "; lengthen --every or shorten --from to --to"});
    }
    if (count > 1000000) {
      throw UsageError({"点が多すぎます (100 万点まで): --every を長く",
                        "too many points (a million at most): lengthen --every"});
    }
    const Track track = sample_track(r.model, request);
    deliver(r, c,
            r.format == Format::trajectory ? trajectory_text(r, track, c) : track_text(r, track));
    if (track.error) warn_stop(c, *track.error, track.error_jd_utc);
    return 0;
  });
}

namespace {

// The subcommands on `app`; each run's status goes to `done`.
void register_satellite(CLI::App& app, const std::shared_ptr<SatelliteContext>& shared,
                        const std::function<void(int)>& done) {
  SatelliteContext& context = *shared;
  const bool en = context.english;
  CLI::App* satellite =
      app.add_subcommand("satellite", en ? "Satellites from their two-line elements (SGP4/SDP4)"
                                         : "2 行軌道要素 (TLE) からの人工衛星 (SGP4/SDP4)");
  satellite->require_subcommand(1);
  satellite->fallthrough();
  auto passes_options = std::make_shared<SatelliteOptions>();
  CLI::App* passes = satellite->add_subcommand(
      "passes", en ? "Passes over a site: rise, highest point, set, visibility, magnitude"
                   : "観測地の上を通る時刻: 出・最高点・入り、見えるか、等級");
  add_shared_options(*passes, *passes_options, en);
  passes->add_option(
      "--min-el", passes_options->min_el,
      en ? "Lowest elevation of a pass, degrees (default 0)" : "通過とみなす最低仰角 (度、既定 0)");
  passes->callback(
      [passes_options, shared, done] { done(run_satellite_passes(*passes_options, *shared)); });

  auto track_options = std::make_shared<SatelliteOptions>();
  CLI::App* track = satellite->add_subcommand(
      "track", en ? "The track at even steps; -o NAME.dat writes mode 33's trajectory file"
                  : "一定間隔の経路。-o NAME.dat でモード 33 の軌跡ファイル");
  add_shared_options(*track, *track_options, en);
  track->add_option("--every", track_options->every,
                    en ? "Step in seconds (default 10)" : "間隔 (秒、既定 10)");
  track->callback(
      [track_options, shared, done] { done(run_satellite_track(*track_options, *shared)); });
}

}  // namespace

void add_satellite(CLI::App& app, SatelliteContext& context) {
  // The caller keeps `context` alive while the App runs.
  std::shared_ptr<SatelliteContext> shared(&context, [](SatelliteContext*) {});
  register_satellite(app, shared, [&context](int status) { context.status = status; });
}

void add_satellite(CLI::App& app, Context& context) {
  auto shared = std::make_shared<SatelliteContext>(
      SatelliteContext{context.out, context.err, context.encoding, context.folder,
                       context.language == Language::en});
  register_satellite(app, shared, [&context](int status) { context.status = status; });
}

int run_satellite_command_line(int argc, const char* const* argv, SatelliteContext& context) {
  // The language first, so that the help and the errors speak it.
  for (int k = 1; k + 1 < argc; ++k) {
    if (std::string(argv[k]) == "--lang") context.english = std::string(argv[k + 1]) == "en";
  }
  CLI::App app{context.english ? "qtv: satellites from their elements" : "qtv: 人工衛星", "qtv"};
  std::string lang;
  app.add_option("--lang", lang, "ja (default) or en");
  app.require_subcommand(1);
  add_satellite(app, context);
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {
    std::ostringstream help;
    const int status = app.exit(e, help, help);
    context.out << help.str();
    return status;
  } catch (const CLI::ParseError& e) {
    std::string what = e.what();
    for (char& ch : what) {
      if (ch == '\n') ch = ' ';
    }
    write_line(context, {what + " (qtv satellite --help)", what + " (qtv satellite --help)"});
    return 2;
  }
  return context.status;
}

}  // namespace qtv::cli
