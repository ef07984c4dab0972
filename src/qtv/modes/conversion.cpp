#include "qtv/modes/conversion.h"

#include "qtv/apparent_place.h"
#include "qtv/modes/target_track.h"
#include "qtv/number_line.h"
#include "qtv/number_prompt.h"
#include "qtv/sidereal.h"
#include "qtv/texts.h"

namespace qtv {
namespace {

bunlib::ClockTime clock_of(const DialogueState& s) {
  return {s.year, s.month, s.day, s.hour, s.minute, s.second};
}

Horizontal apparent_direction(const DialogueState& s) {
  return equatorial_to_horizontal(s.equinox, clock_of(s), s.local_sidereal_time, s.site.latitude,
                                  {s.right_ascension, s.declination});
}

bunlib::RaDec mean_place(const DialogueState& s) {
  return horizontal_to_equatorial(s.equinox, clock_of(s), s.local_sidereal_time, s.site.latitude,
                                  {s.azimuth, s.elevation});
}

// Minutes between samples and the last minute of an hour, and the passes.
struct SeriesPlan {
  std::int32_t step;
  std::int32_t last_minute;
  int passes;
};

SeriesPlan series_plan(std::int32_t mode) {
  switch (mode) {
    case 19:
      return {10, 50, 1};
    case 32:
      return {10, 50, 2};
    default:
      return {5, 55, 1};
  }
}

void write_sample(Session& session, const SeriesSample& sample) {
  switch (session.state.mode) {
    case 2:
    case 12:
      write_conversion_row(session, sample);
      break;
    case 19:
      write_ephemeris_sample(session, sample);
      break;
    case 32:
      write_track_sample(session, sample);
      break;
    default:
      break;
  }
}

}  // namespace

void show_mode1_result(Session& session) {
  const Horizontal h = apparent_direction(session.state);
  session.out.record().text(texts::kHorizontalResult).f(8, 3, h.azimuth).f(8, 3, h.elevation).end();
}

void show_mode11_result(Session& session) {
  const bunlib::RaDec p = mean_place(session.state);
  session.out.record()
      .text(texts::kEquatorialResultLeft)
      .f(6, 1, session.state.equinox)
      .text(texts::kEquatorialResultRight)
      .f(8, 3, p.ra)
      .f(8, 3, p.dec)
      .end();
}

void write_series_headers(Session& session) {
  const DialogueState& s = session.state;
  records::OutputUnit& file = session.file();
  const bool two_decimals = s.decimals > 1;
  const int lon_w = two_decimals ? 7 : 6;
  const int lat_w = two_decimals ? 6 : 5;
  const int d = two_decimals ? 2 : 1;
  const bool horizontal_table = s.mode == 2;
  // Mode 2 shows the place typed, modes 12 and 19 the direction typed; the
  // azimuth field is as wide as the longitude's, the right ascension's as
  // the latitude's.
  const double first = horizontal_table ? s.right_ascension : s.azimuth;
  const double second = horizontal_table ? s.declination : s.elevation;
  const int first_w = horizontal_table ? lat_w : lon_w;
  file.record()
      .slash()
      .text(texts::kSeriesHeadLeft)
      .f(lon_w, d, s.site.longitude)
      .text(",")
      .f(lat_w, d, s.site.latitude)
      .text(") (")
      .f(first_w, d, first)
      .text(",")
      .f(lat_w, d, second)
      .text(") (")
      .i(4, s.year_int)
      .i(3, s.month_int)
      .i(3, s.day_int)
      .text(")")
      .end();
  if (horizontal_table) {
    file.line({two_decimals ? texts::kHorizontalColumns2 : texts::kHorizontalColumns1});
  } else {
    file.record()
        .text(two_decimals ? texts::kEquatorialColumns2 : texts::kEquatorialColumns1)
        .f(6, 1, s.equinox)
        .text(")")
        .end();
  }
}

void write_conversion_row(Session& session, const SeriesSample& sample) {
  const DialogueState& s = session.state;
  double first = 0.0;
  double second = 0.0;
  if (s.mode == 2) {
    const Horizontal h = apparent_direction(s);
    first = h.azimuth;
    second = h.elevation;
  } else {
    const bunlib::RaDec p = mean_place(s);
    first = p.ra;
    second = p.dec;
  }
  auto row = session.file().record();
  row.i(2, sample.hour).i(3, sample.minute).text("  :");
  switch (s.decimals) {
    case 0:
      row.f(7, 0, first).f(6, 0, second);
      break;
    case 1:
      row.f(7, 1, first).f(6, 1, second);
      break;
    default:
      row.f(8, 2, first).f(7, 2, second);
      break;
  }
  row.end();
}

bool run_time_series(Session& session) {
  DialogueState& s = session.state;
  const NumberLine range =
      ask_number_line(session.in, session.out, texts::kHourRangePrompt, "the hour range");
  if (range.count == 0) return false;
  const std::int32_t first_hour = truncated_to_int32(range.values[0], "first hour");
  const std::int32_t last_hour = truncated_to_int32(range.values[1], "last hour");
  s.second = 0.0;

  if (s.mode == 2 || s.mode == 12 || s.mode == 19) write_series_headers(session);

  const SeriesPlan plan = series_plan(s.mode);
  for (int pass = 1; pass <= plan.passes; ++pass) {
    // A 64-bit counter: the last hour may be the largest 32-bit integer.
    for (std::int64_t h = first_hour; h <= last_hour; ++h) {
      s.hour = static_cast<double>(h);
      if (h > first_hour) session.file().blank();
      for (std::int32_t m = 0; m <= plan.last_minute; m += plan.step) {
        s.minute = m;
        s.local_sidereal_time =
            local_sidereal_time(s.site_sidereal_offset, s.hour, s.minute, s.second);
        write_sample(session, {pass, static_cast<std::int32_t>(h), m, first_hour, last_hour,
                               plan.last_minute});
      }
    }
  }
  return true;
}

}  // namespace qtv
