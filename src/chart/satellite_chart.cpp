// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/satellite_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "chart/chart_errors.h"
#include "satellite/civil_time.h"

namespace chart {

namespace {

// Samples this far below the horizon still draw, so that the line reaches it.
constexpr double kLowestElevationDeg = -1.0;

bunlib::ClockTime jst(double jd_utc) {
  const double at = jd_utc + qtv::observing::kJstOffsetHours / 24.0;
  bunlib::ClockTime t = qtv::observing::clock_of_julian_date(std::round(at * 86400.0) / 86400.0);
  t.second = std::round(t.second);
  return t;
}

std::string clock_text(double jd_utc) {
  const bunlib::ClockTime t = jst(jd_utc);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(t.hour),
                static_cast<int>(t.minute), static_cast<int>(t.second));
  return text;
}

}  // namespace

SatelliteChartTracks satellite_chart_tracks(const qtv::observing::Track& track,
                                            const qtv::observing::GeodeticPoint& site,
                                            int label_every, bool japanese) {
  SatelliteChartTracks out;
  double highest = -90.0;
  double highest_jd = track.samples.empty() ? 0.0 : track.samples.front().jd_utc;
  Track* run = nullptr;
  bool run_sunlit = false;
  const std::size_t n = track.samples.size();
  for (std::size_t k = 0; k < n; ++k) {
    const qtv::observing::SatelliteView& v = track.samples[k];
    if (v.direction.el_deg < kLowestElevationDeg) {
      run = nullptr;
      continue;
    }
    if (v.direction.el_deg >= 0.0) ++out.samples_above;
    if (v.direction.el_deg > highest) {
      highest = v.direction.el_deg;
      highest_jd = v.jd_utc;
    }
    TrackVertex vertex;
    vertex.place = SkyPoint{v.ra_deg, v.dec_deg};
    vertex.mark = 5;
    vertex.tip = clock_text(v.jd_utc) + (japanese ? (v.sunlit ? " 日が当たっている" : " 地球の影の中")
                                                  : (v.sunlit ? " sunlit" : " in shadow"));
    const bool starts = run == nullptr;
    if (run != nullptr && run_sunlit != v.sunlit) {
      // The new run starts where the old one ends, so that the line is whole.
      const TrackVertex last = run->vertices.back();
      out.tracks.tracks.push_back(Track{});
      run = &out.tracks.tracks.back();
      run->vertices.push_back(last);
    } else if (run == nullptr) {
      out.tracks.tracks.push_back(Track{});
      run = &out.tracks.tracks.back();
    }
    run->shadowed = !v.sunlit;
    run_sunlit = v.sunlit;
    run->vertices.push_back(vertex);

    if (starts || (label_every > 0 && k % static_cast<std::size_t>(label_every) == 0)) {
      out.tracks.labels.push_back(TrackLabel{vertex.place, clock_text(v.jd_utc)});
    }
  }
  const bunlib::ClockTime t = jst(highest_jd);
  out.site_time = SiteTime{site.lon_deg,
                           site.lat_deg,
                           static_cast<std::int32_t>(t.year),
                           static_cast<std::int32_t>(t.month),
                           static_cast<std::int32_t>(t.day),
                           t.hour,
                           t.minute,
                           t.second};
  return out;
}

namespace {

namespace obs = qtv::observing;
using command_line::Message;

// Warn when the span lies further than this from the elements' epoch.
constexpr double kStaleDays = 14.0;

std::string date_time_text(double jd_utc) {
  const bunlib::ClockTime t = jst(jd_utc);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", static_cast<int>(t.year),
                static_cast<int>(t.month), static_cast<int>(t.day), static_cast<int>(t.hour),
                static_cast<int>(t.minute), static_cast<int>(t.second));
  return text;
}

// A bad set's fault, as the file's line and field.
Message bad_set_words(const std::string& file, const obs::SkippedElementSet& bad) {
  const obs::ElementSetError& e = bad.error;
  const std::string where = std::to_string(e.line);
  return {file + " " + where + " 行目 (" + e.field + "): " + e.message,
          file + " line " + where + " (" + e.field + "): " + e.message};
}

std::string name_of(const obs::SkippedElementSet& bad) {
  if (!bad.name.empty()) return bad.name;
  return bad.catalogue_number ? std::to_string(*bad.catalogue_number) : std::string("?");
}

// The sky's place of a satellite at one instant, for a label there.
std::optional<SkyPoint> place_at(const obs::Sgp4Model& model, const obs::GeodeticPoint& site,
                                 double jd_utc) {
  const auto view = obs::view_satellite(model, site, jd_utc, std::nullopt);
  if (!view.ok()) return std::nullopt;
  return SkyPoint{view.value().ra_deg, view.value().dec_deg};
}

}  // namespace

SatellitePassChart satellite_pass_chart(const SatellitePassRequest& r) {
  const bool ja = r.japanese;
  SatellitePassChart out;
  const obs::ElementCatalogue catalogue = obs::read_element_catalogue(r.elements);
  const obs::CatalogueChoice choice = obs::choose_from_catalogue(
      catalogue, r.query, r.from_jd_utc + 0.5 * (r.to_jd_utc - r.from_jd_utc));
  if (const auto* bad = std::get_if<obs::ElementSetBad>(&choice)) {
    throw FileFault(bad_set_words(r.file_name, bad->skipped));
  }
  if (const auto* several = std::get_if<obs::ElementSetAmbiguous>(&choice)) {
    const std::string list = obs::candidate_list(several->candidates);
    const std::string n = std::to_string(several->candidates.size());
    throw command_line::UsageError(
        {"--sat \"" + r.query + "\" は " + n + " 個の衛星に当てはまります: " + list +
             "。名前全体かカタログ番号を指定してください",
         "--sat \"" + r.query + "\" fits " + n + " satellites: " + list +
             "; give the whole name or the catalogue number"});
  }
  const auto* chosen = std::get_if<obs::ElementSetChosen>(&choice);
  if (chosen == nullptr) {
    throw FileFault({r.file_name + " に \"" + r.query + "\" の要素がありません",
                     r.file_name + " holds no element set for \"" + r.query + "\""});
  }
  const obs::ElementSet& set = chosen->set;
  const auto model = obs::make_sgp4_model(set);
  if (!model.ok()) {
    const char* why = obs::describe(model.error().fault);
    throw FileFault({r.file_name + " " + std::to_string(set.first_line) +
                         " 行目の要素は元期で計算できません: " + why,
                     r.file_name + " line " + std::to_string(set.first_line) +
                         ": the elements give no position at their epoch: " + why});
  }
  out.satellite_name = set.name.empty() ? std::to_string(set.catalogue_number) : set.name;

  // The warnings, the trust in the positions first.
  const double epoch = model.value().epoch_jd_whole + model.value().epoch_jd_fraction;
  const double away = std::fmax(std::fabs(r.from_jd_utc - epoch), std::fabs(r.to_jd_utc - epoch));
  if (away > kStaleDays) {
    char days[16];
    std::snprintf(days, sizeof days, "%.0f", away);
    out.warnings.push_back(
        {std::string("警告: 要素の元期から ") + days +
             " 日離れています。位置も通過の時刻も信用できません。元期の近い要素を使ってください",
         std::string("warning: the elements are ") + days +
             " days from their epoch: neither the positions nor the pass times can be trusted; "
             "use elements of a nearer epoch"});
  }
  for (const obs::SkippedElementSet& bad : catalogue.skipped) {
    const Message fault = bad_set_words(r.file_name, bad);
    out.warnings.push_back({"警告: 組 «" + name_of(bad) + "» は読めないので飛ばします (" +
                                fault.ja + ")",
                            "warning: the set \"" + name_of(bad) +
                                "\" does not read and is skipped (" + fault.en + ")"});
  }
  if (chosen->sets_of_number > 1) {
    const std::string n = std::to_string(chosen->sets_of_number);
    const std::string when = date_time_text(epoch);
    out.warnings.push_back({"警告: " + std::to_string(set.catalogue_number) + " の要素は " + n +
                                " 組あり、元期が期間の中央に最も近い " + when +
                                " JST の組を使います",
                            "warning: " + n + " element sets of " +
                                std::to_string(set.catalogue_number) + ": using the one of epoch " +
                                when + " JST, nearest the middle of --from to --to"});
  }

  obs::PassRequest search;
  search.site = r.site;
  search.from_jd_utc = r.from_jd_utc;
  search.to_jd_utc = r.to_jd_utc;
  const obs::PassSearch found = obs::find_passes(model.value(), search);
  out.pass_count = static_cast<int>(found.passes.size());
  if (found.passes.empty()) {
    throw FileFault({"--from から --to まで、衛星は地平線の上に出ません",
                     "the satellite stays below the horizon from --from to --to"});
  }
  if (r.pass < 1 || r.pass > out.pass_count) {
    const std::string n = std::to_string(out.pass_count);
    throw command_line::UsageError(
        {"--pass は 1〜" + n + " にしてください (この期間の通過は " + n + " 回です)",
         "--pass must be 1 to " + n + " (the span holds " + n + " passes)"});
  }
  out.pass = found.passes[static_cast<std::size_t>(r.pass - 1)];

  obs::TrackRequest request;
  request.site = r.site;
  // From the whole minute before the rise to the one after the set, so
  // that the minute labels fall on whole minutes; the samples below the
  // horizon are left out of the picture.
  const auto minute = [](double jd_utc, double (*round)(double)) {
    return round(jd_utc * 1440.0) / 1440.0;
  };
  request.from_jd_utc = std::max(minute(out.pass.rise.jd_utc, std::floor), r.from_jd_utc);
  request.to_jd_utc = std::min(minute(out.pass.set.jd_utc, std::ceil), r.to_jd_utc);
  request.step_seconds = r.step_seconds;
  const obs::Track track = obs::sample_track(model.value(), request);
  // A time label about every minute.
  const int label_every = std::max(1, static_cast<int>(std::lround(60.0 / r.step_seconds)));
  out.sky = satellite_chart_tracks(track, r.site, label_every, ja);
  // The horizon of the pass's own highest point.
  const bunlib::ClockTime top = jst(out.pass.culmination.jd_utc);
  out.sky.site_time = SiteTime{r.site.lon_deg,
                               r.site.lat_deg,
                               static_cast<std::int32_t>(top.year),
                               static_cast<std::int32_t>(top.month),
                               static_cast<std::int32_t>(top.day),
                               top.hour,
                               top.minute,
                               top.second};
  // Where it appears and vanishes, to the second.
  const auto mark = [&](const std::optional<obs::PassPoint>& at, const char* ja_word,
                        const char* en_word) {
    if (!at) return;
    const std::string when = clock_text(at->jd_utc);
    const std::string text = (ja ? std::string(ja_word) : std::string(en_word)) + " " + when;
    // A time label of the same second (the rise, say) says it instead.
    for (TrackLabel& l : out.sky.tracks.labels) {
      if (l.text == when) {
        l.text = text;
        return;
      }
    }
    // First in the list: placed before the minute labels, which give way.
    if (const auto place = place_at(model.value(), r.site, at->jd_utc)) {
      out.sky.tracks.labels.insert(out.sky.tracks.labels.begin(), TrackLabel{*place, text});
    }
  };
  mark(out.pass.visible_start, "見え始め", "appears");
  mark(out.pass.visible_end, "見えなくなる", "vanishes");

  const std::string number = std::to_string(r.pass) + "/" + std::to_string(out.pass_count);
  out.title = out.satellite_name + " " + date_time_text(out.pass.rise.jd_utc) + "〜" +
              clock_text(out.pass.set.jd_utc) + " JST" +
              (ja ? "  通過 " + number : "  pass " + number);
  return out;
}

}  // namespace chart

