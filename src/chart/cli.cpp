// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "base/civil_time.h"
#include "chart/map_chart.h"
#include "chart/satellite_chart.h"
#ifdef QTV_CHART_CAMERAS
#include "chart/camera_chart.h"
#include "qtv/cli/camera_options.h"
#include "cameras/camera_overlap.h"
#endif
#include "chart/night_chart.h"
#include "chart/sky_view.h"
#include "chart/star_chart.h"
#include "chart/svg_writer.h"
#include "chart/tracks.h"
#include "command_line/option_table.h"
#include "command_line/output_file.h"
#include "shower_option/shower_option.h"
#include "satellite/civil_time.h"
#include "satellite/element_set.h"
#include "satellite/satellite_passes.h"
#include "qtv/overlay_reader.h"
#include "qtv/trajectory.h"
#include "records/run_error.h"
#ifdef QTV_HAVE_CAIRO
#include "chart/cairo_writer.h"
#endif

#ifndef QTV_VERSION
#define QTV_VERSION "unknown"
#endif

namespace chart {
namespace {

namespace fs = std::filesystem;

// A usage error: exit status 2, its message in both languages.
struct UsageError : std::runtime_error {
  explicit UsageError(command_line::Message words)
      : std::runtime_error(words.en), message(std::move(words)) {}
  command_line::Message message;
};

enum class Format { svg, png, pdf };

Format format_of(const fs::path& output) {
  std::string ext = output.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == ".svg") return Format::svg;
  if (ext == ".png" || ext == ".pdf") {
#ifdef QTV_HAVE_CAIRO
    return ext == ".png" ? Format::png : Format::pdf;
#else
    throw UsageError(
        {"この qtv-chart は cairo なしで作られ、SVG だけを書きます: " + output.string(),
         "this qtv-chart was built without cairo and writes SVG only: " + output.string()});
#endif
  }
  throw UsageError(
      {"出力ファイルの名前は .svg、.png、.pdf のどれかで終えてください: " + output.string(),
       "the output file's name must end in .svg, .png or .pdf: " + output.string()});
}

std::string render(const Drawing& drawing, Format format) {
  switch (format) {
#ifdef QTV_HAVE_CAIRO
    case Format::png:
      return to_png(drawing);
    case Format::pdf:
      return to_pdf(drawing);
#endif
    default:
      return to_svg(drawing);
  }
}

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The trajectory file that mode 33 read to write `overlay`: the same base
// name with ".dat" beside a ".ADF" file ("KIDO.dat" for "KIDO.ADF").
std::optional<fs::path> trajectory_beside(const fs::path& overlay) {
  if (lower(overlay.extension().string()) != ".adf") return std::nullopt;
  for (const char* ext : {".dat", ".DAT"}) {
    fs::path candidate = overlay;
    candidate.replace_extension(ext);
    std::error_code ec;
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

// The site, the date and the time of the first track point.
SiteTime site_time_of_trajectory(const fs::path& path) {
  qtv::TrajectoryFile file(path, path.string());
  const qtv::TrajectoryHeader h = file.read_trajectory_header();
  SiteTime at{
      h.site.longitude, h.site.latitude, h.date.year, h.date.month, h.date.day, 0.0, 0.0, 0.0};
  if (const auto p = file.next_track_point()) {
    at.hour = p->hour;
    at.minute = p->minute;
    at.second = p->second;
  }
  return at;
}

using command_line::OptionName;
using Raw = std::vector<std::string>;

// The star chart's options (the program's own, before any subcommand).
struct ChartArgs {
  std::string input;
  std::string output;
  Raw centre, site, date, time, at;
  std::optional<double> field, magnitude_limit;
  std::string trajectory;
  bool no_horizon = false;
  bool altaz_grid = false;
  bool no_bodies = false;
};

// The night picture's options: those of qtv night, with --radiant as
// another name for --radec.
struct NightArgs {
  std::string output;
  Raw site, date, shower, radec, lm, lang;
};

// The map's options: the same names and value forms as qtv qmap's, with
// the earlier names as aliases (--radiant, --station2, --date and --time).
struct MapArgs {
  std::string output;
  Raw site, equinox, radec, shower, offset, height, at, date, time;
  bool no_codes = false;
};

// How a picture looks, for the chart and the map alike: given before or
// after the subcommand.
struct LookArgs {
  Theme theme = Theme::screen;
  Language language = Language::ja;
};

// "from t.dat": where the site and time came from.
std::string from_words(Language language, const std::string& file) {
  return language == Language::ja ? file + " から" : "from " + file;
}

// A satellite's pass from its element set.
struct SatelliteArgs {
  std::string output, tle, sat, from, to;
  Raw site, centre;
  std::optional<double> every, field, magnitude_limit;
  bool no_horizon = false;
};

// --time H M S: an hour of 0 or more, minutes and seconds 0 to 59.
std::optional<std::array<double, 3>> read_time(const Raw& raw) {
  if (raw.empty()) return std::nullopt;
  const std::array<double, 3> t{command_line::finite_number(raw.at(0), "--time"),
                                command_line::finite_number(raw.at(1), "--time"),
                                command_line::finite_number(raw.at(2), "--time")};
  if (t[0] < 0 || t[1] < 0 || t[1] >= 60 || t[2] < 0 || t[2] >= 60) {
    throw UsageError({"--time には 0 以上の時と 0〜59 の分・秒を指定してください",
                      "--time needs an hour of 0 or more, minutes and seconds 0-59"});
  }
  return t;
}

// A JST date and clock from --at, or from --date and --time; none when
// none is given.
struct DateTime {
  std::optional<command_line::CalendarDate> date;
  std::optional<std::array<double, 3>> clock;
};
DateTime read_date_time(const Raw& at, const Raw& date, const Raw& time) {
  if (!at.empty()) {
    if (!date.empty() || !time.empty()) {
      throw UsageError({"--at が日付と時刻を与えます: --date や --time と一緒には使えません",
                        "--at gives the date and time: not with --date or --time"});
    }
    const command_line::JstInstant i = command_line::iso_instant(at.at(0), "--at");
    return {i.date, std::array<double, 3>{static_cast<double>(i.clock.hour),
                                          static_cast<double>(i.clock.minute),
                                          static_cast<double>(i.clock.second)}};
  }
  DateTime dt;
  if (!date.empty()) dt.date = command_line::read_date(date);
  dt.clock = read_time(time);
  return dt;
}

int draw_chart(const ChartArgs& o, const LookArgs& look, std::ostream& err) {
  const fs::path output = o.output.empty() ? fs::path(o.input).filename().replace_extension(".svg")
                                           : fs::path(o.output);
  const Format format = format_of(output);
  const DateTime when = read_date_time(o.at, o.date, o.time);
  std::optional<command_line::SiteValue> site;
  if (!o.site.empty()) site = command_line::read_site(o.site);
  std::optional<SkyPoint> centre;
  if (!o.centre.empty()) {
    centre = SkyPoint{command_line::right_ascension_deg(o.centre.at(0), "--centre"),
                      command_line::declination_deg(o.centre.at(1), "--centre")};
  }

  const qtv::OverlayContents contents = qtv::read_overlay_file(o.input, o.input);
  const TrackSet tracks = collect_tracks(contents);

  ChartOptions options;
  options.title = fs::path(o.input).filename().string();
  options.centre = centre;
  options.field_deg = o.field;
  options.magnitude_limit = o.magnitude_limit;

  // Site and time: a trajectory file named or found beside the overlay, or
  // a mode-19 file's own header; options replace what they give.
  std::optional<SiteTime> at;
  if (!o.trajectory.empty()) {
    at = site_time_of_trajectory(o.trajectory);
    options.site_time_source =
        from_words(look.language, fs::path(o.trajectory).filename().string());
  } else if (const auto beside = trajectory_beside(o.input)) {
    try {
      at = site_time_of_trajectory(*beside);
      options.site_time_source = look.language == Language::ja
                                     ? "隣の " + beside->filename().string() + " から"
                                     : "from " + beside->filename().string() + " beside it";
    } catch (const records::RunError& e) {
      err << "qtv-chart: warning: no horizon: " << e.what() << "\n";
    }
  } else if (tracks.ephemeris_site_time) {
    at = tracks.ephemeris_site_time;
    options.site_time_source = look.language == Language::ja
                                   ? "ファイルの見出しと最初の記録から"
                                   : "from the file's header, first record";
  }
  if (site || when.date || when.clock) {
    if (!at && (!site || !when.date || !when.clock)) {
      throw UsageError(
          {"--site と --at (または --date と --time) は組で指定してください "
           "(ファイルにはどれもありません)",
           "--site and --at (or --date and --time) go together (the file gives "
           "none of them)"});
    }
    SiteTime t = at.value_or(SiteTime{});
    if (site) {
      t.longitude = site->longitude_deg;
      t.latitude = site->latitude_deg;
    }
    if (when.date) {
      t.year = when.date->year;
      t.month = when.date->month;
      t.day = when.date->day;
    }
    if (when.clock) {
      t.hour = (*when.clock)[0];
      t.minute = (*when.clock)[1];
      t.second = (*when.clock)[2];
    }
    at = t;
    options.site_time_source =
        look.language == Language::ja ? "コマンドラインで指定" : "given on the command line";
  }
  if (!o.no_horizon) options.site_time = at;
  options.theme = look.theme;
  options.language = look.language;
  options.altaz_grid = o.altaz_grid;
  options.sky_bodies = !o.no_bodies;

  const std::string bytes = render(star_chart(tracks, options), format);
  command_line::write_file_atomically(output, bytes);
  return 0;
}

// A shower's radiant on a night outside its activity period: one line on
// standard error in the picture's language.
void warn_out_of_period(const std::optional<command_line::RadiantChoice>& radiant, bool japanese,
                        std::ostream& err) {
  if (!radiant) return;
  if (const auto w = command_line::out_of_period_warning(*radiant)) {
    err << "qtv-chart: " << (japanese ? w->ja : w->en) << "\n";
  }
}

int draw_map(const MapArgs& o, const LookArgs& look, std::ostream& err) {
  const fs::path output = o.output.empty() ? fs::path("map.svg") : fs::path(o.output);
  const Format format = format_of(output);
  const DateTime when = read_date_time(o.at, o.date, o.time);
  if (!when.date || !when.clock)
    throw UsageError({"--at (または --date と --time) を指定してください",
                      "--at (or --date and --time) is required"});
  const command_line::SiteValue site = command_line::read_site(o.site);
  const double equinox = command_line::read_equinox(o.equinox);
  // --shower: the radiant on the night of the map's instant (the clock of
  // --time may run past 24 h into the next day).
  const double hour = std::min((*when.clock)[0], 1e6);
  const command_line::JstInstant instant{
      command_line::add_days(*when.date, static_cast<long long>(std::floor(hour / 24.0))),
      {static_cast<int>(std::fmod(hour, 24.0)), 0, 0}};
  const command_line::RadiantChoice radiant = *command_line::read_radiant(
      o.radec, o.shower, command_line::night_of(instant), true, equinox);
  warn_out_of_period(radiant, look.language == Language::ja, err);
  const command_line::OffsetValue offset = command_line::read_offset(o.offset);
  // Two stations at one place have no baseline: every crossing angle is 0.
  if (offset.east_km == 0.0 && offset.north_km == 0.0) {
    throw UsageError({"--station2 は第1観測地と違う場所にしてください (0 0 では同じ場所です)",
                      "--station2 must differ from station 1 (0 0 puts both at one place)"});
  }
  MapInputs in;
  in.longitude = site.longitude_deg;
  in.latitude = site.latitude_deg;
  in.equinox = equinox;
  in.ra_deg = radiant.ra_deg;
  in.dec_deg = radiant.dec_deg;
  in.east2_km = offset.east_km;
  in.north2_km = offset.north_km;
  in.height_km = command_line::read_height(o.height);
  in.year = when.date->year;
  in.month = when.date->month;
  in.day = when.date->day;
  in.hour = (*when.clock)[0];
  in.minute = (*when.clock)[1];
  in.second = (*when.clock)[2];
  MapStyle style;
  style.show_codes = !o.no_codes;
  style.theme = look.theme;
  style.language = look.language;
  const std::string bytes = render(map_chart(in, style), format);
  command_line::write_file_atomically(output, bytes);
  return 0;
}

// A pass straight from an element set: the track sampled from --from to
// --to, on the star chart with the horizon at the highest sample.
int draw_satellite(const SatelliteArgs& o, const LookArgs& look) {
  namespace obs = qtv::observing;
  const fs::path output = o.output.empty() ? fs::path("satellite.svg") : fs::path(o.output);
  const Format format = format_of(output);
  const command_line::SiteValue site = command_line::read_site(o.site, true);
  // The UTC Julian Date of a JST instant.
  const auto utc_jd = [](const command_line::JstInstant& t) {
    return qtv::base::utc_julian_date_of_jst(t.date.year, t.date.month, t.date.day, t.clock.hour,
                                             t.clock.minute, t.clock.second);
  };
  const double from = utc_jd(command_line::iso_instant(o.from, "--from"));
  const double to = utc_jd(command_line::iso_instant(o.to, "--to"));
  if (!(to > from) || to - from > 1.0) {
    throw UsageError({"終了日時 (--to) は開始日時 (--from) より後、1 日以内にしてください",
                      "the end (--to) must come after the start (--from), within a day"});
  }
  const double every = o.every.value_or(10.0);
  if (!(every >= 1.0 && every <= 600.0))
    throw UsageError({"--every は 1〜600 秒にしてください", "--every must be 1 to 600 seconds"});

  std::ifstream in(o.tle, std::ios::binary);
  if (!in) throw records::RunError(o.tle + ": cannot open the element file");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const auto parsed = obs::parse_element_sets(bytes.str());
  if (const auto* e = std::get_if<obs::ElementSetError>(&parsed)) {
    throw records::RunError(o.tle + " line " + std::to_string(e->line) + " (" + e->field +
                            "): " + e->message);
  }
  const auto choice = obs::choose_element_set(std::get<std::vector<obs::ElementSet>>(parsed), o.sat,
                                              from + 0.5 * (to - from));
  if (const auto* several = std::get_if<obs::ElementSetAmbiguous>(&choice)) {
    const std::string list = obs::candidate_list(several->candidates);
    const std::string n = std::to_string(several->candidates.size());
    throw UsageError({"--sat \"" + o.sat + "\" は " + n + " 個の衛星に当てはまります: " + list +
                          "。名前全体かカタログ番号を指定してください",
                      "--sat \"" + o.sat + "\" fits " + n + " satellites: " + list +
                          "; give the whole name or the catalogue number"});
  }
  const auto* chosen = std::get_if<obs::ElementSetChosen>(&choice);
  if (chosen == nullptr) {
    throw records::RunError(o.tle + " holds no element set for \"" + o.sat + "\"");
  }
  const obs::ElementSet* set = &chosen->set;
  const auto model = obs::make_sgp4_model(*set);
  if (!model.ok()) {
    throw records::RunError(o.tle + ": the elements give no position: " +
                            obs::describe(model.error().fault));
  }

  obs::TrackRequest request;
  request.site = {site.longitude_deg, site.latitude_deg, site.height_m / 1000.0};
  request.from_jd_utc = from;
  request.to_jd_utc = to;
  request.step_seconds = every;
  const obs::Track track = obs::sample_track(model.value(), request);
  // A time label about every minute.
  const int label_every = std::max(1, static_cast<int>(std::lround(60.0 / every)));
  SatelliteChartTracks sky = satellite_chart_tracks(track, request.site, label_every);

  ChartOptions options;
  const std::string satellite_name =
      set->name.empty() ? std::to_string(set->catalogue_number) : set->name;
  options.title = look.language == Language::ja ? satellite_name + " " + o.from + "〜"
                                                : satellite_name + " from " + o.from;
  if (!o.centre.empty()) {
    options.centre = SkyPoint{command_line::right_ascension_deg(o.centre.at(0), "--centre"),
                              command_line::declination_deg(o.centre.at(1), "--centre")};
  }
  options.field_deg = o.field;
  options.magnitude_limit = o.magnitude_limit;
  options.site_time_source = look.language == Language::ja ? "指定の観測地、最も高いとき"
                                                           : "the site given, at the highest point";
  if (!o.no_horizon) options.site_time = sky.site_time;
  options.theme = look.theme;
  options.language = look.language;
  if (sky.samples_above == 0) {
    throw records::RunError("the satellite stays below the horizon from --from to --to");
  }
  const std::string picture = render(star_chart(sky.tracks, options), format);
  command_line::write_file_atomically(output, picture);
  return 0;
}
#ifdef QTV_CHART_CAMERAS
// The two-camera plan as a map; the cameras' own faults are usage errors.
int draw_cameras(const std::string& output_name, const qtv::cli::CameraOptions& options,
                 const LookArgs& look, std::ostream& err) {
  const fs::path output = output_name.empty() ? fs::path("cameras.svg") : fs::path(output_name);
  const Format format = format_of(output);
  qtv::cli::CameraInput input = qtv::cli::read_camera_input(options);
  input.request.cell_outlines = true;
  const qtv::observing::Result<qtv::observing::Plan> outcome =
      qtv::observing::plan_cameras(input.request);
  if (!outcome.ok()) {
    throw UsageError(qtv::cli::fault_words(outcome.error()));
  }
  const qtv::formats::CameraPlanReport report{input.request.first, input.request.second,
                                              outcome.value(), input.radiant};
  command_line::write_file_atomically(
      output, render(camera_chart(report, {look.theme, look.language}), format));
  if (input.warning) {
    err << "qtv-chart: " << (look.language == Language::ja ? input.warning->ja : input.warning->en)
        << "\n";
  }
  return 0;
}
#endif
int draw_night(const NightArgs& n, std::ostream& err) {
  const fs::path output = n.output.empty() ? fs::path("night.svg") : fs::path(n.output);
  const Format format = format_of(output);
  const command_line::SiteValue site = command_line::read_site(n.site);
  const command_line::CalendarDate date = command_line::read_date(n.date);
  qtv::observing::NightRequest req;
  req.site = {site.longitude_deg, site.latitude_deg, site.height_m};
  req.year = date.year;
  req.month = date.month;
  req.day = date.day;
  const std::optional<command_line::RadiantChoice> radiant =
      command_line::read_radiant(n.radec, n.shower, date, false);
  if (radiant && radiant->shower) {
    req.shower = *radiant->shower;
  } else if (radiant) {
    req.radiant = bunlib::RaDec{radiant->ra_deg, radiant->dec_deg};
  }
  req.limiting_magnitude = command_line::read_limiting_magnitude(n.lm);
  const bool japanese = n.lang.empty() || n.lang[0] != "en";
  const qtv::observing::NightPlan plan = qtv::observing::plan_night(req);
  command_line::write_file_atomically(output, render(night_chart(req, plan, japanese), format));
  if (plan.shower_in_activity_period == false) {
    const command_line::Message w = command_line::out_of_period_warning(*req.shower, date);
    err << "qtv-chart: " << (japanese ? w.ja : w.en) << "\n";
  }
  return 0;
}

// The sky view's numbers: the site, the instant, the faintest stars.
struct SkyArgs {
  std::string output;
  Raw site;
  std::string at;
  std::optional<double> magnitude_limit;
};

int write_sky(const SkyArgs& o, const LookArgs& look, std::ostream& out) {
  const command_line::SiteValue site = command_line::read_site(o.site, true);
  SkyViewRequest request;
  request.site = {site.longitude_deg, site.latitude_deg, site.height_m};
  request.jd_utc = command_line::iso_instant_utc_jd(o.at, "--at");
  request.magnitude_limit = o.magnitude_limit.value_or(5.0);
  request.japanese = look.language == Language::ja;
  const std::string json = sky_view_json(sky_view(request));
  if (o.output.empty() || o.output == "-") {
    out << json;
    return 0;
  }
  command_line::write_file_atomically(o.output, json);
  return 0;
}

std::string one_line(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

int run_chart(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  ChartArgs o;
  MapArgs m;
  LookArgs look;
  NightArgs nt;
  // The language of the help and the messages, as in qtv: Japanese unless
  // --lang en is given; the same option sets the pictures' words.
  const command_line::Language language = command_line::language_of(
      std::vector<std::string>(argv + std::min(argc, 1), argv + std::max(argc, 0)));
  const auto say = [language](const char* ja, const char* en) {
    return std::string(language == command_line::Language::ja ? ja : en);
  };
  CLI::App app{
      say("qtv の重ね描きファイル (モード 32 と 33、KIDO.ADF) と推算ファイル (モード 19) を星図に、"
          "モード 22 の地図を絵に描きます。SVG はいつでも、PNG と PDF は cairo 付きで作ったとき。"
          "位置は J2000、角度は度、時刻はオフセットの指定がなければ JST。",
          "Draws qtv's overlay files (modes 32 and 33, KIDO.ADF) and ephemeris files (mode 19) "
          "on a star chart, and mode 22's map as a picture. SVG always; PNG and PDF where built "
          "with cairo. Positions are J2000; angles in degrees; times JST unless an offset is "
          "given."),
      "qtv-chart"};
  command_line::set_help_labels(app, language);
  app.set_version_flag("--version", std::string("qtv-chart ") + QTV_VERSION,
                       say("版を表示して終了", "Show the version and exit"));
  app.set_help_flag("-h,--help", say("説明を表示して終了", "Show this help and exit"));
  app.add_option("file", o.input,
                 say("描く重ね描きファイルか推算ファイル", "Overlay or ephemeris file to draw"));
  const std::string output_help =
      say("書く絵: .svg、.png、.pdf", "Picture to write: .svg, .png or .pdf");
  app.add_option(
      "-o,--output", o.output,
      output_help + say(" (既定: FILE の名前で .svg)", " (default: FILE's name with .svg)"));
  const std::string centre_help =
      say("星図の中心: 赤経 (度、7h28m、7:28:00) 赤緯 (度、+38:47、+38°47')",
          "Centre of the chart: right ascension (degrees, 7h28m or 7:28:00), declination "
          "(degrees, +38:47 or +38°47')");
  app.add_option("--centre", o.centre, centre_help)->type_name("RA DEC")->expected(2);
  const std::string field_help =
      say("星図の短い辺に入る空の広さ (度)", "Sky across the chart's shorter side, degrees");
  const std::string mag_help = say("描く最も暗い星 (等級)", "Faintest stars drawn (magnitude)");
  app.add_option("--field", o.field, field_help)->check(CLI::Range(1.0, 300.0));
  app.add_option("--mag-limit", o.magnitude_limit, mag_help)->check(CLI::Range(-2.0, 8.0));
  command_line::add_option(app, OptionName::site, o.site, language)
      ->description(say("地平線を描く観測地: 東経 北緯 (度)",
                        "Site for the horizon: east longitude, north latitude (degrees)"));
  command_line::add_option(app, OptionName::at, o.at, language)
      ->multi_option_policy(CLI::MultiOptionPolicy::Throw)
      ->description(say("地平線の時刻: 2026-12-14T02:00[:SS][+09:00|Z] (オフセットがなければ JST)",
                        "Time for the horizon: 2026-12-14T02:00[:SS][+09:00|Z], JST unless an "
                        "offset is given"));
  command_line::add_option(app, OptionName::date, o.date, language)
      ->type_name("YYYY-MM-DD|Y M D")
      ->description(say("地平線の JST の日付 (--time と、または --at)",
                        "JST date for the horizon (with --time; or --at)"));
  app.add_option("--time", o.time,
                 say("地平線の JST の時刻: 時 分 秒 (--date と)",
                     "JST time for the horizon: hour minute second (with --date)"))
      ->type_name("H M S")
      ->expected(3);
  app.add_option("--trajectory", o.trajectory,
                 say("観測地・日付・時刻を与える軌跡ファイル (既定: .ADF の隣の .dat)",
                     "Trajectory file giving the site, the date and the time (default: the .dat "
                     "beside a .ADF)"));
  app.add_flag("--no-horizon", o.no_horizon,
               say("観測地と時刻が分かっていても地平線を描かない",
                   "Draw no horizon even where site and time are known"));
  const std::map<std::string, Theme> themes{{"screen", Theme::screen}, {"print", Theme::print}};
  const std::map<std::string, Language> languages{{"ja", Language::ja}, {"en", Language::en}};
  // Both options on the program and on each subcommand, before or after it.
  auto style_options = [&](CLI::App* on) {
    on->add_option("--theme", look.theme,
                   say("screen (暗い地に明るい線、既定) か print (白地に暗い線)",
                       "screen (light on dark, the default) or print (dark on white)"))
        ->transform(CLI::CheckedTransformer(themes))
        ->type_name("screen|print");
    on->add_option("--lang", look.language,
                   say("絵の文字とメッセージの言語: ja (既定) か en",
                       "Language of the picture's words and of the messages: ja (default) or en"))
        ->transform(CLI::CheckedTransformer(languages))
        ->type_name("ja|en");
  };
  style_options(&app);
  app.add_flag("--altaz-grid", o.altaz_grid,
               say("観測地と時刻が分かるとき、仰角 (15 度ごと) と方位角 (30 度ごと) の線",
                   "Lines of equal elevation (every 15 degrees) and azimuth (every 30) where "
                   "site and time are known"));
  app.add_flag("--no-bodies", o.no_bodies,
               say("月・惑星・活動中の流星群の放射点を描かない",
                   "Leave out the Moon, the planets and the active showers' radiants"));
  const std::string help_flag_words = say("説明を表示して終了", "Show this help and exit");

  CLI::App* map = app.add_subcommand(
      "map", say("モード 22 の交差角の地図: 第1観測地のまわり 180 km 四方 (qtv qmap のオプション)",
                 "Mode 22's crossing-angle map over the 180 km square around station 1 (the "
                 "options of qtv qmap)"));
  map->add_option("-o,--output", m.output,
                  output_help + say(" (既定: map.svg)", " (default: map.svg)"));
  command_line::add_option(*map, OptionName::site, m.site, language)->required();
  command_line::add_option(*map, OptionName::equinox, m.equinox, language);
  command_line::add_option(*map, OptionName::radec, m.radec, language, "--radiant");
  command_line::add_option(*map, OptionName::shower, m.shower, language);
  command_line::add_option(*map, OptionName::offset, m.offset, language, "--station2")->required();
  command_line::add_option(*map, OptionName::height, m.height, language)->required();
  command_line::add_option(*map, OptionName::at, m.at, language)
      ->multi_option_policy(CLI::MultiOptionPolicy::Throw)
      ->description(say("時刻 2026-12-14T02:00[:SS][+09:00|Z] (オフセットがなければ JST)",
                        "Instant 2026-12-14T02:00[:SS][+09:00|Z], JST unless an offset is given"));
  command_line::add_option(*map, OptionName::date, m.date, language)
      ->type_name("YYYY-MM-DD|Y M D")
      ->description(say("JST の日付 (--time と、または --at)", "JST date (with --time; or --at)"));
  map->add_option(
         "--time", m.time,
         say("JST の時刻: 時 分 秒 (--date と)", "JST time: hour minute second (with --date)"))
      ->type_name("H M S")
      ->expected(3);
  map->add_flag(
      "--no-codes", m.no_codes,
      say("モード 22 の 3 文字の記号を描かない", "Leave out mode 22's three-character codes"));
  style_options(map);

  SatelliteArgs sa;
  CLI::App* satellite = app.add_subcommand(
      "satellite",
      say("軌道要素 (TLE) からの人工衛星の通過: 時刻付きの経路、地平線、地球の影の中は破線",
          "A satellite's pass from its element set (TLE): the track with time labels, "
          "the horizon, the part in the Earth's shadow dashed"));
  satellite->add_option("-o,--output", sa.output,
                        output_help + say(" (既定: satellite.svg)", " (default: satellite.svg)"));
  satellite
      ->add_option("--tle", sa.tle,
                   say("軌道要素のファイル (2 行または 3 行の組)",
                       "Element-set file (two- or three-line sets)"))
      ->required();
  satellite
      ->add_option("--sat", sa.sat,
                   say("衛星: カタログ番号、名前またはその一部",
                       "Satellite: its catalogue number, its name or a part of it"))
      ->required();
  command_line::add_option(*satellite, OptionName::site, sa.site, language)
      ->expected(2, 3)
      ->type_name("LON LAT [HEIGHT_M]")
      ->description(say("観測地: 東経 北緯 (度) [高さ m]",
                        "Site: east longitude, north latitude (degrees) [height m]"))
      ->required();
  satellite
      ->add_option("--from", sa.from,
                   say("開始 2026-12-14T02:00[:SS][+09:00|Z] (JST)",
                       "Start, 2026-12-14T02:00[:SS][+09:00|Z] (JST)"))
      ->required();
  satellite
      ->add_option("--to", sa.to,
                   say("終了 (--from と同じ形、1 日まで)", "End, as --from (a day at most)"))
      ->required();
  satellite->add_option(
      "--every", sa.every,
      say("経路の間隔 (秒、既定 10)", "Step of the track in seconds (default 10)"));
  satellite->add_option("--centre", sa.centre, centre_help)->type_name("RA DEC")->expected(2);
  satellite->add_option("--field", sa.field, field_help)->check(CLI::Range(1.0, 300.0));
  satellite->add_option("--mag-limit", sa.magnitude_limit, mag_help)->check(CLI::Range(-2.0, 8.0));
  satellite->add_flag("--no-horizon", sa.no_horizon, say("地平線を描かない", "Draw no horizon"));
  style_options(satellite);

#ifdef QTV_CHART_CAMERAS
  CLI::App* cameras = app.add_subcommand(
      "cameras",
      say("2 台のカメラ: 流星の高さでの写野、その重なりと交差角",
          "Two cameras: footprints at meteor height, their overlap and crossing angles"));
  std::string camera_output;
  cameras->add_option("-o,--output", camera_output,
                      output_help + say(" (既定: cameras.svg)", " (default: cameras.svg)"));
  qtv::cli::CameraOptions camera_options;
  qtv::cli::add_camera_options(*cameras, camera_options, language == command_line::Language::ja);
  style_options(cameras);
#endif

  CLI::App* night = app.add_subcommand(
      "night",
      say("観測地の夜を絵に: 放射点・月・太陽の仰角の時間変化と薄明、最適な時間帯 (qtv night "
          "のオプション)",
          "The night at a site as a picture: elevation against time of the radiant, the Moon "
          "and the Sun over the twilights, the best hours marked (the options of qtv night)"));
  night->add_option("-o,--output", nt.output,
                    output_help + say(" (既定: night.svg)", " (default: night.svg)"));
  command_line::add_option(*night, OptionName::site, nt.site, language)->required();
  command_line::add_option(*night, OptionName::date, nt.date, language)
      ->type_name("YYYY-MM-DD|Y M D")
      ->required();
  command_line::add_option(*night, OptionName::shower, nt.shower, language);
  command_line::add_option(*night, OptionName::radec, nt.radec, language, "--radiant");
  command_line::add_option(*night, OptionName::lm, nt.lm, language);
  command_line::add_option(*night, OptionName::lang, nt.lang, language)
      ->description(
          say("絵の文字とメッセージの言語: ja か en (既定 ja)",
              "Language of the picture's text and of the messages: ja or en (default ja)"));
  SkyArgs sky;
  CLI::App* sky_command = app.add_subcommand(
      "sky",
      say("観測地から見た空を数で (JSON): 明るい星と星座の線、太陽、月と満ち欠け、惑星、その夜に"
          "活動する流星群の放射点の方位角 (北から東回り) と仰角、観測地の磁気偏角 (WMM2025)",
          "The sky seen from the site as numbers (JSON): the azimuth (from north through east) "
          "and elevation of the bright stars and constellation lines, the Sun, the Moon with its "
          "phase, the planets and the radiants of the showers active that night, and the "
          "magnetic declination at the site (WMM2025)"));
  sky_command->add_option("-o,--output", sky.output,
                          say("書くファイル (既定: 標準出力)", "File to write (default: standard output)"));
  command_line::add_option(*sky_command, OptionName::site, sky.site, language)
      ->expected(2, 3)
      ->type_name("LON LAT [HEIGHT_M]")
      ->description(say("観測地: 東経 北緯 (度) [高さ m]",
                        "Site: east longitude, north latitude (degrees) [height m]"))
      ->required();
  sky_command
      ->add_option("--at", sky.at,
                   say("時刻 2026-12-14T02:00[:SS][+09:00|Z] (オフセットがなければ JST)",
                       "Instant 2026-12-14T02:00[:SS][+09:00|Z], JST unless an offset is given"))
      ->required();
  sky_command->add_option("--mag-limit", sky.magnitude_limit,
                          say("載せる最も暗い星 (等級、既定 5)", "Faintest stars listed (magnitude, default 5)"))
      ->check(CLI::Range(-2.0, 8.0));
  style_options(sky_command);
  for (CLI::App* sub : app.get_subcommands({})) sub->set_help_flag("-h,--help", help_flag_words);

  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {
    return app.exit(e, out, err);
  } catch (const CLI::ParseError& e) {
    err << "qtv-chart: " << one_line(command_line::parse_error_message(e).in(language))
        << " (qtv-chart --help)\n";
    return 2;
  }

  try {
    if (map->parsed()) return draw_map(m, look, err);
    if (satellite->parsed()) return draw_satellite(sa, look);
#ifdef QTV_CHART_CAMERAS
    if (cameras->parsed()) return draw_cameras(camera_output, camera_options, look, err);
#endif
    if (night->parsed()) return draw_night(nt, err);
    if (sky_command->parsed()) return write_sky(sky, look, out);
    if (o.input.empty()) {
      throw UsageError(
          {"描くファイルを指定してください (またはサブコマンド、qtv-chart --help で一覧)",
           "a file to draw is needed (or a subcommand: see qtv-chart --help)"});
    }
    return draw_chart(o, look, err);
  } catch (const UsageError& e) {
    err << "qtv-chart: " << one_line(e.message.in(language)) << "\n";
    return 2;
  } catch (const command_line::UsageError& e) {
    err << "qtv-chart: " << one_line(e.message().in(language)) << "\n";
    return 2;
  } catch (const records::RunError& e) {
    err << "qtv-chart: " << one_line(e.what()) << "\n";
    return 1;
  } catch (const std::exception& e) {
    err << "qtv-chart: " << one_line(e.what()) << "\n";
    return 1;
  }
}

}  // namespace chart
