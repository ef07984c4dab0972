#include "qtv/modes/target_track.h"

#include "qtv/geodesy.h"
#include "qtv/modes/sky.h"
#include "qtv/modes/table_headers.h"
#include "qtv/overlay.h"
#include "qtv/sight_line.h"
#include "qtv/texts.h"
#include "records/run_error.h"

namespace qtv {
namespace {

// The north-spur point lies this far north of the target (degrees of
// latitude), at the target's longitude and height.
constexpr double kSpurLatitudeOffsetDeg = 0.15;

// Overlay marks: full-hour vertices (and the spur) and the other vertices.
constexpr int kHourMark = 1;
constexpr int kMinuteMark = 5;

// Mode 32's north-spur direction, kept for the full-hour samples.
struct TargetSpur {
  double azimuth = 0.0, elevation = 0.0;  // degrees
};

// Mean place, for the session's equinox, of a fixed horizontal direction at
// the time of the current sample (the series has set the clock and the
// local sidereal time).
bunlib::RaDec place_of(const DialogueState& s, double azimuth, double elevation) {
  return mean_place_now(s, {azimuth, elevation});
}

// Mode 19's weight of a sample: full hours count most, half hours next.
double sample_weight(std::int32_t minute) {
  if (minute == 0) return 70.0;
  if (minute == 30) return 40.0;
  return 10.0;
}

// Mode 32's set-up before the output file: the site and target prompts,
// the geometry and the result line; the spur's direction goes to `spur`.
bool target_point_setup(Session& session, TargetSpur& spur) {
  double site_lon = 0.0, site_lat = 0.0, site_height_m = 0.0;
  ask_reals(session, texts::kTargetSitePrompt, {&site_lon, &site_lat, &site_height_m},
            texts::kWhatTargetSite);
  const Vec3 s = geodetic_to_geocentric(site_lon, site_lat, site_height_m);

  double target_lon = 0.0, target_lat = 0.0, target_height_km = 0.0;
  ask_reals(session, texts::kTargetPointPrompt, {&target_lon, &target_lat, &target_height_km},
            texts::kWhatTargetPoint);
  const double target_height_m = target_height_km * 1000.0;

  const SightLine to_target =
      sight_line(s, geodetic_to_geocentric(target_lon, target_lat, target_height_m));
  if (!to_target.defined) {
    throw records::RunError(std::string(texts::kTargetAtSite));
  }
  // A spur point at the site keeps the fixed zenith direction of sight_line:
  // the target itself has a direction, and the spur only marks north.
  const SightLine to_spur = sight_line(
      s, geodetic_to_geocentric(target_lon, target_lat + kSpurLatitudeOffsetDeg, target_height_m));

  session.out.record()
      .text(texts::kTargetResult)
      .f(7, 1, to_target.azimuth)
      .f(5, 1, to_target.elevation)
      .end();

  DialogueState& state = session.state;
  state.site = {site_lon, site_lat};
  state.azimuth = to_target.azimuth;
  state.elevation = to_target.elevation;
  state.equinox = 2000.0;
  spur = {to_spur.azimuth, to_spur.elevation};
  return true;
}

// One sample of mode 19: an ephemeris record.
void write_ephemeris_sample(Session& session, const SeriesSample& sample) {
  const DialogueState& s = session.state;
  const bunlib::RaDec p = place_of(s, s.azimuth, s.elevation);
  write_ephemeris_record(session.file(), s.year_int, s.month_int, s.day_int, sample.hour,
                         sample.minute, p.ra, p.dec, sample_weight(sample.minute));
}

// One sample of mode 32: pass 1 the track line, pass 2 the labels.
void write_track_sample(Session& session, const TargetSpur& spur, const SeriesSample& sample) {
  const DialogueState& s = session.state;
  OverlayFile overlay(session.file());
  const bunlib::RaDec target = place_of(s, s.azimuth, s.elevation);
  const bool full_hour = sample.minute == 0;

  if (sample.pass == 1) {
    if (sample.hour == sample.first_hour && full_hour) overlay.begin_line();
    if (full_hour) {
      // Out to the north spur and back, so the line shows north at each hour.
      const bunlib::RaDec north = place_of(s, spur.azimuth, spur.elevation);
      overlay.point(target.ra, target.dec, kHourMark);
      overlay.point(north.ra, north.dec, kHourMark);
      overlay.point(target.ra, target.dec, kHourMark);
    } else {
      overlay.point(target.ra, target.dec, kMinuteMark);
    }
    if (sample.hour == sample.last_hour && sample.minute == sample.last_minute) overlay.end_line();
    return;
  }

  if (full_hour) {
    // Clock hours past midnight of the date; 24 is taken off once only.
    const std::int32_t clock_hour = sample.hour >= 24 ? sample.hour - 24 : sample.hour;
    overlay.hour_label(target.ra, target.dec, clock_hour);
  } else {
    overlay.minute_label(target.ra, target.dec, sample.minute);
  }
}

class TargetTrackRun : public ModeRun {
 public:
  bool own_steps(Session& session) override { return target_point_setup(session, spur_); }
  void write_sample(Session& session, const SeriesSample& sample) override {
    write_track_sample(session, spur_, sample);
  }

 private:
  TargetSpur spur_;
};

class EphemerisRun : public ModeRun {
 public:
  void write_headers(Session& session) override { write_direction_table_headers(session); }
  void write_sample(Session& session, const SeriesSample& sample) override {
    write_ephemeris_sample(session, sample);
  }
};

}  // namespace

std::unique_ptr<ModeRun> start_target_track() { return std::make_unique<TargetTrackRun>(); }

std::unique_ptr<ModeRun> start_ephemeris() { return std::make_unique<EphemerisRun>(); }

}  // namespace qtv
