// SPDX-License-Identifier: GPL-3.0-or-later
// qtv-chart satellite: a satellite's pass straight from its element set,
// the track sampled from --from to --to (a day at most) on the star chart
// with the horizon at the highest sample; the request, its set and its
// warnings as qtv satellite reads them (requests/satellite_request.h).
#include <algorithm>
#include <cmath>
#include <memory>

#include "chart/satellite_chart.h"
#include "chart/star_chart.h"
#include "chart/subcommands.h"
#include "command_line/output_file.h"
#include "requests/satellite_request.h"
#include "satellite/satellite_passes.h"
#include "records/run_error.h"

namespace chart {
namespace {

namespace fs = std::filesystem;
using command_line::UsageError;

struct SatelliteOptions {
  requests::SatelliteOptions request;
  Raw output, every, centre, field, magnitude_limit;
  bool no_horizon = false;
};

int run_satellite(const SatelliteOptions& o, Context& context) {
  namespace obs = qtv::observing;
  const Look look = read_look(context);
  const fs::path output = o.output.empty() ? fs::path("satellite.svg") : fs::path(o.output[0]);
  picture_format(output);
  double every = 10.0;
  if (!o.every.empty()) {
    every = command_line::number_within(o.every[0], "--every", 1.0, 600.0,
                                        {"間隔 (秒)", "a step in seconds"});
  }
  const requests::SatelliteRequest r = requests::read_satellite_request(
      o.request, {}, 1.0,
      {"終了日時 (--to) は開始日時 (--from) より後、1 日以内にしてください",
       "the end (--to) must come after the start (--from), within a day"});
  for (const Message& warning : r.warnings) write_message(context, warning);

  obs::TrackRequest request;
  request.site = r.site;
  request.from_jd_utc = r.from_jd_utc;
  request.to_jd_utc = r.to_jd_utc;
  request.step_seconds = every;
  const obs::Track track = obs::sample_track(r.model, request);
  // A time label about every minute.
  const int label_every = std::max(1, static_cast<int>(std::lround(60.0 / every)));
  SatelliteChartTracks sky = satellite_chart_tracks(track, request.site, label_every);

  ChartOptions options;
  const std::string satellite_name =
      r.set.name.empty() ? std::to_string(r.set.catalogue_number) : r.set.name;
  const std::string& from = o.request.from.at(0);
  options.title = look.language == Language::ja ? satellite_name + " " + from + "〜"
                                                : satellite_name + " from " + from;
  if (!o.centre.empty()) {
    options.centre = SkyPoint{command_line::right_ascension_deg(o.centre.at(0), "--centre"),
                              command_line::declination_deg(o.centre.at(1), "--centre")};
  }
  options.field_deg = command_line::read_field(o.field);
  options.magnitude_limit = command_line::read_magnitude_limit(o.magnitude_limit);
  options.site_time_source = look.language == Language::ja ? "指定の観測地、最も高いとき"
                                                           : "the site given, at the highest point";
  if (!o.no_horizon) options.site_time = sky.site_time;
  options.theme = look.theme;
  options.language = look.language;
  if (sky.samples_above == 0) {
    throw command_line::FileError(
        Message{"衛星は --from から --to まで地平線の下にあります",
                "the satellite stays below the horizon from --from to --to"});
  }
  write_picture(output, star_chart(sky.tracks, options));
  return 0;
}

}  // namespace

void add_satellite(Command& app, Context& context) {
  auto o = std::make_shared<SatelliteOptions>();
  Command sub = app.subcommand(
      "satellite", {"軌道要素 (TLE) からの人工衛星の通過: 時刻付きの経路、地平線、地球の影の中は破線",
                    "A satellite's pass from its element set (TLE): the track with time labels, "
                    "the horizon, the part in the Earth's shadow dashed"});
  add_output_option(sub, o->output, {" (既定: satellite.svg)", " (default: satellite.svg)"});
  sub.option(OptionName::tle, o->request.tle, {.required = true})
      .option(OptionName::sat, o->request.sat, {.required = true})
      .option(OptionName::orbit_site, o->request.site, {.required = true})
      .option(OptionName::from, o->request.from, {.required = true})
      .option(OptionName::to, o->request.to,
              {.required = true,
               .help = Message{"終了 (--from と同じ形、1 日まで)", "End, as --from (a day at most)"}})
      .option(OptionName::every, o->every,
              {.help = Message{"経路の間隔 (秒、既定 10)", "Step of the track in seconds (default 10)"}})
      .option(OptionName::centre, o->centre)
      .option(OptionName::field, o->field)
      .option(OptionName::mag_limit, o->magnitude_limit)
      .flag(OptionName::no_horizon, o->no_horizon,
            {.help = Message{"地平線を描かない", "Draw no horizon"}});
  add_look_options(sub, context);
  sub.on_run([o, &context] {
    context.ran = true;
    context.status = run_satellite(*o, context);
  });
}

}  // namespace chart
