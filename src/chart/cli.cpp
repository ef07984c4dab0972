#include "chart/cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "chart/map_chart.h"
#include "chart/night_chart.h"
#include "chart/output_file.h"
#include "chart/star_chart.h"
#include "chart/svg_writer.h"
#include "chart/tracks.h"
#include "qtv/overlay_reader.h"
#include "qtv/trajectory.h"
#include "records/run_error.h"
#ifdef QTV_HAVE_CAIRO
#include "chart/cairo_writer.h"
#endif

#ifndef QTV_CHART_VERSION
#define QTV_CHART_VERSION "1.0"
#endif

namespace chart {
namespace {

namespace fs = std::filesystem;

// A usage error: exit status 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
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
    throw UsageError("this qtv-chart was built without cairo and writes SVG only: " +
                     output.string());
#endif
  }
  throw UsageError("the output file's name must end in .svg, .png or .pdf: " + output.string());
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

struct Options {
  std::string input;
  std::string output;
  std::vector<double> centre, site, date, time, station2, radiant;
  std::optional<double> field, magnitude_limit, equinox, height, limiting_magnitude;
  std::string trajectory;
  std::string shower;
  std::string lang = "ja";
  bool no_horizon = false;
  bool no_codes = false;
  bool altaz_grid = false;
  bool no_bodies = false;
};

void check_date_time(const std::vector<double>& date, const std::vector<double>& time) {
  if (!date.empty() && (date[1] < 1 || date[1] > 12 || date[2] < 1 || date[2] > 31)) {
    throw UsageError("--date needs a year, a month 1-12 and a day 1-31");
  }
  if (!time.empty() &&
      (time[0] < 0 || time[1] < 0 || time[1] >= 60 || time[2] < 0 || time[2] >= 60)) {
    throw UsageError("--time needs an hour of 0 or more, minutes and seconds 0-59");
  }
}

int draw_chart(const Options& o, std::ostream& err) {
  const fs::path output = o.output.empty() ? fs::path(o.input).filename().replace_extension(".svg")
                                           : fs::path(o.output);
  const Format format = format_of(output);
  check_date_time(o.date, o.time);
  if (!o.centre.empty() && (o.centre[1] < -90.0 || o.centre[1] > 90.0)) {
    throw UsageError("--centre's declination must be -90 to 90 degrees");
  }

  const qtv::OverlayContents contents = qtv::read_overlay_file(o.input, o.input);
  const TrackSet tracks = collect_tracks(contents);

  ChartOptions options;
  options.title = fs::path(o.input).filename().string();
  if (!o.centre.empty()) options.centre = SkyPoint{o.centre[0], o.centre[1]};
  options.field_deg = o.field;
  options.magnitude_limit = o.magnitude_limit;

  // Site and time: a trajectory file named or found beside the overlay, or
  // a mode-19 file's own header; options replace what they give.
  std::optional<SiteTime> at;
  if (!o.trajectory.empty()) {
    at = site_time_of_trajectory(o.trajectory);
    options.site_time_source = "from " + fs::path(o.trajectory).filename().string();
  } else if (const auto beside = trajectory_beside(o.input)) {
    try {
      at = site_time_of_trajectory(*beside);
      options.site_time_source = "from " + beside->filename().string() + " beside it";
    } catch (const records::RunError& e) {
      err << "qtv-chart: warning: no horizon: " << e.what() << "\n";
    }
  } else if (tracks.ephemeris_site_time) {
    at = tracks.ephemeris_site_time;
    options.site_time_source = "from the file's header, first record";
  }
  if (!o.site.empty() || !o.date.empty() || !o.time.empty()) {
    if (!at && (o.site.empty() || o.date.empty() || o.time.empty())) {
      throw UsageError("--site, --date and --time go together (the file gives none of them)");
    }
    SiteTime t = at.value_or(SiteTime{});
    if (!o.site.empty()) {
      t.longitude = o.site[0];
      t.latitude = o.site[1];
    }
    if (!o.date.empty()) {
      t.year = static_cast<std::int32_t>(o.date[0]);
      t.month = static_cast<std::int32_t>(o.date[1]);
      t.day = static_cast<std::int32_t>(o.date[2]);
    }
    if (!o.time.empty()) {
      t.hour = o.time[0];
      t.minute = o.time[1];
      t.second = o.time[2];
    }
    at = t;
    options.site_time_source = "given on the command line";
  }
  if (!o.no_horizon) options.site_time = at;
  options.altaz_grid = o.altaz_grid;
  options.sky_bodies = !o.no_bodies;

  const std::string bytes = render(star_chart(tracks, options), format);
  write_file_atomically(output, bytes);
  return 0;
}

int draw_map(const Options& o) {
  const fs::path output = o.output.empty() ? fs::path("map.svg") : fs::path(o.output);
  const Format format = format_of(output);
  check_date_time(o.date, o.time);
  if (*o.equinox != 2000.0 && *o.equinox != 1950.0) {
    throw UsageError("--equinox must be 2000 or 1950");
  }
  MapInputs in;
  in.longitude = o.site[0];
  in.latitude = o.site[1];
  in.equinox = *o.equinox;
  in.ra_deg = o.radiant[0];
  in.dec_deg = o.radiant[1];
  in.east2_km = o.station2[0];
  in.north2_km = o.station2[1];
  in.height_km = *o.height;
  in.year = o.date[0];
  in.month = o.date[1];
  in.day = o.date[2];
  in.hour = o.time[0];
  in.minute = o.time[1];
  in.second = o.time[2];
  const std::string bytes = render(map_chart(in, !o.no_codes), format);
  write_file_atomically(output, bytes);
  return 0;
}

int draw_night(const Options& o) {
  const fs::path output = o.output.empty() ? fs::path("night.svg") : fs::path(o.output);
  const Format format = format_of(output);
  check_date_time(o.date, {});
  qtv::observing::NightRequest req;
  req.site = {o.site[0], o.site[1], 0.0};
  req.year = static_cast<int>(o.date[0]);
  req.month = static_cast<int>(o.date[1]);
  req.day = static_cast<int>(o.date[2]);
  if (!o.shower.empty() && !o.radiant.empty()) {
    throw UsageError("give --shower or --radiant, not both");
  }
  if (!o.shower.empty()) {
    const qtv::observing::Shower* s = qtv::observing::find_shower(o.shower);
    if (s == nullptr) throw UsageError("no shower \"" + o.shower + "\" in the list");
    req.shower = *s;
  } else if (!o.radiant.empty()) {
    req.radiant = bunlib::RaDec{o.radiant[0], o.radiant[1]};
  }
  req.limiting_magnitude = o.limiting_magnitude.value_or(6.5);
  const qtv::observing::NightPlan plan = qtv::observing::plan_night(req);
  const std::string bytes = render(night_chart(req, plan, o.lang != "en"), format);
  write_file_atomically(output, bytes);
  return 0;
}

std::string one_line(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

int run_chart(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  Options o;
  CLI::App app{
      "Draws qtv's overlay files (modes 32 and 33, KIDO.ADF) and ephemeris files (mode 19) on "
      "a star chart, and mode 22's map as a picture. SVG always; PNG and PDF where built with "
      "cairo. Positions are J2000; angles in degrees.",
      "qtv-chart"};
  app.set_version_flag("--version", std::string("qtv-chart ") + QTV_CHART_VERSION);
  app.add_option("file", o.input, "Overlay or ephemeris file to draw");
  app.add_option("-o,--output", o.output,
                 "Picture to write: .svg, .png or .pdf (default: FILE's name with .svg)");
  app.add_option("--centre", o.centre, "Centre of the chart: right ascension and declination")
      ->expected(2);
  app.add_option("--field", o.field, "Sky across the chart's shorter side, degrees")
      ->check(CLI::Range(1.0, 300.0));
  app.add_option("--mag-limit", o.magnitude_limit, "Faintest stars drawn (magnitude)")
      ->check(CLI::Range(-2.0, 8.0));
  app.add_option("--site", o.site, "Site for the horizon: east longitude, north latitude")
      ->expected(2);
  app.add_option("--date", o.date, "JST date for the horizon: year month day")->expected(3);
  app.add_option("--time", o.time, "JST time for the horizon: hour minute second")->expected(3);
  app.add_option("--trajectory", o.trajectory,
                 "Trajectory file giving the site, the date and the time (default: the .dat "
                 "beside a .ADF)");
  app.add_flag("--no-horizon", o.no_horizon, "Draw no horizon even where site and time are known");
  app.add_flag("--altaz-grid", o.altaz_grid,
               "Lines of equal elevation (every 15 degrees) and azimuth (every 30) where site and "
               "time are known");
  app.add_flag("--no-bodies", o.no_bodies,
               "Leave out the Moon, the planets and the active showers' radiants");

  CLI::App* map = app.add_subcommand(
      "map", "Mode 22's crossing-angle map over the 180 km square around station 1");
  map->add_option("-o,--output", o.output,
                  "Picture to write: .svg, .png or .pdf (default: map.svg)");
  map->add_option("--site", o.site, "Station 1: east longitude, north latitude")
      ->expected(2)
      ->required();
  o.equinox = 2000.0;
  map->add_option("--equinox", o.equinox,
                  "Equinox of the radiant's place: 2000 or 1950 (default 2000)");
  map->add_option("--radiant", o.radiant, "Radiant: right ascension, declination")
      ->expected(2)
      ->required();
  map->add_option("--station2", o.station2, "Station 2 from station 1: km east, km north")
      ->expected(2)
      ->required();
  map->add_option("--height", o.height, "Height midway between beginning and end, km")->required();
  map->add_option("--date", o.date, "JST date: year month day")->expected(3)->required();
  map->add_option("--time", o.time, "JST time: hour minute second")->expected(3)->required();
  map->add_flag("--no-codes", o.no_codes, "Leave out mode 22's three-character codes");

  CLI::App* night = app.add_subcommand(
      "night",
      "The night at a site as a picture: elevation against time of the radiant, the Moon and "
      "the Sun over the twilights, the best hours marked");
  night->add_option("-o,--output", o.output,
                    "Picture to write: .svg, .png or .pdf (default: night.svg)");
  night->add_option("--site", o.site, "Site: east longitude, north latitude")
      ->expected(2)
      ->required();
  night->add_option("--date", o.date, "JST date of the evening: year month day")
      ->expected(3)
      ->required();
  night->add_option("--shower", o.shower,
                    "Shower: IAU code or name (GEM, Geminids, ふたご座流星群)");
  night->add_option("--radiant", o.radiant, "Radiant of its own: right ascension, declination")
      ->expected(2);
  night->add_option("--lm", o.limiting_magnitude, "Limiting magnitude (default 6.5)")
      ->check(CLI::Range(1.0, 8.0));
  night->add_option("--lang", o.lang, "Language of the picture's text: ja or en (default ja)")
      ->check(CLI::IsMember({"ja", "en"}));

  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {
    return app.exit(e, out, err);
  } catch (const CLI::ParseError& e) {
    err << "qtv-chart: " << one_line(e.what()) << " (qtv-chart --help)\n";
    return 2;
  }

  try {
    for (const auto* values : {&o.centre, &o.site, &o.date, &o.time, &o.station2, &o.radiant}) {
      for (const double v : *values) {
        if (!std::isfinite(v)) throw UsageError("every number must be finite");
      }
    }
    for (const auto* value :
         {&o.field, &o.magnitude_limit, &o.equinox, &o.height, &o.limiting_magnitude}) {
      if (*value && !std::isfinite(**value)) throw UsageError("every number must be finite");
    }
    if (map->parsed()) return draw_map(o);
    if (night->parsed()) return draw_night(o);
    if (o.input.empty()) throw UsageError("a file to draw is needed (or the map subcommand)");
    return draw_chart(o, err);
  } catch (const UsageError& e) {
    err << "qtv-chart: " << one_line(e.what()) << "\n";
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
