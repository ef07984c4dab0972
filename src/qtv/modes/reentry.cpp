#include "qtv/modes/reentry.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "qtv/apparent_place.h"
#include "qtv/geodesy.h"
#include "qtv/modes/magnitude_label.h"
#include "qtv/overlay.h"
#include "qtv/sidereal.h"
#include "qtv/sight_line.h"
#include "qtv/texts.h"
#include "qtv/trajectory.h"
#include "records/fields_out.h"
#include "records/files.h"
#include "records/run_error.h"

namespace qtv {
namespace {

// The overlay file: the trajectory file's base name with ".ADF".
constexpr std::string_view kOverlayFileName = "KIDO.ADF";

// Every track vertex carries this mark.
constexpr int kTrackMark = 5;

// Positions are written for this equinox.
constexpr double kEquinox = 2000.0;

// The apparent magnitude of a point at the site itself, where the distance
// is 0 and the distance modulus has no finite value. Very bright, and too
// wide for both fields that show it: the comment record's F5.2 prints
// "*****" and the label's two characters "**".
constexpr double kMagnitudeAtSite = -999.0;

// Apparent magnitude at `distance_km` of an object of absolute magnitude
// `absolute` (its magnitude seen from 100 km).
double apparent_magnitude(double absolute, double distance_km) {
  return absolute + 5.0 * std::log10(distance_km) - 10.0;
}

// What one pass needs of a track point.
struct PointView {
  SightLine sight;
  bunlib::RaDec place;  // mean place, equinox 2000.0, degrees
  double magnitude;     // apparent
};

class TrackComputation {
 public:
  explicit TrackComputation(const TrajectoryHeader& header)
      : header_(header),
        offset_(site_sidereal_offset(
            sidereal_time_at_0h_ut(day_count(header.date.year, header.date.month, header.date.day)),
            header.site.longitude)),
        site_(geodetic_to_geocentric(header.site.longitude, header.site.latitude, 0.0)) {}

  PointView view(const TrackPoint& p) const {
    const double lst = local_sidereal_time(offset_, p.hour, p.minute, p.second);
    const Vec3 point = geodetic_to_geocentric(p.longitude, p.latitude, p.height_km * 1000.0);
    PointView v{};
    v.sight = sight_line(site_, point);
    // At the site sight_line gives the zenith (azimuth 0, elevation 90).
    const bunlib::ClockTime clock{static_cast<double>(header_.date.year),
                                  static_cast<double>(header_.date.month),
                                  static_cast<double>(header_.date.day),
                                  p.hour,
                                  p.minute,
                                  p.second};
    v.place = horizontal_to_equatorial(kEquinox, clock, lst, header_.site.latitude,
                                       {v.sight.azimuth, v.sight.elevation});
    v.magnitude = v.sight.defined ? apparent_magnitude(p.absolute_magnitude, v.sight.distance)
                                  : kMagnitudeAtSite;
    if (!std::isfinite(v.place.ra) || !std::isfinite(v.place.dec) ||
        !std::isfinite(v.sight.azimuth) || !std::isfinite(v.sight.elevation) ||
        !std::isfinite(v.magnitude)) {
      throw records::RunError(std::string(texts::kQuoteLeft) + std::string(kTrajectoryFileName) +
                              std::string(texts::kLineLeft) + std::to_string(p.line) +
                              std::string(texts::kTrackPointNoDirection));
    }
    return v;
  }

 private:
  TrajectoryHeader header_;
  double offset_;  // local sidereal time at 0h JST of the date, hours
  Vec3 site_;
};

}  // namespace

std::string magnitude_label_text(std::string_view time8, double magnitude) {
  std::string mag = records::format_f(magnitude, 3, 0);
  if (mag[0] == ' ') mag[0] = '+';
  return std::string(time8) + mag.substr(0, 2);
}

namespace {

// The whole mode; the run ends after it. Reads the trajectory file three
// times and writes the overlay file: the track line, one label per point,
// one comment record per point.
void run_reentry_track(Session& session) {
  TrajectoryFile trajectory = open_trajectory_file(session.folder);
  // The overlay is replaced in place; if its name leads to the trajectory
  // file (a link), that would empty the track before it is read.
  const std::filesystem::path overlay_path = session.folder / kOverlayFileName;
  std::error_code ec;
  if (std::filesystem::equivalent(session.folder / kTrajectoryFileName, overlay_path, ec)) {
    throw records::RunError(std::string(texts::kQuoteLeft) + std::string(kOverlayFileName) +
                            std::string(texts::kOverlayIsTrajectory));
  }
  session.output_file =
      std::make_unique<records::OutputFile>(overlay_path, std::string(kOverlayFileName));
  OverlayFile overlay(session.output_file->unit());

  // The line, the labels, the comments: each pass reads the file anew.
  for (int pass = 1; pass <= 3; ++pass) {
    const TrackComputation track(trajectory.read_trajectory_header());
    bool first = true;
    while (const auto p = trajectory.next_track_point()) {
      const PointView v = track.view(*p);
      switch (pass) {
        case 1:
          if (first) overlay.begin_line();
          overlay.point(v.place.ra, v.place.dec, kTrackMark);
          break;
        case 2:
          if (first) overlay.end_line();
          overlay.text_label(v.place.ra, v.place.dec,
                             magnitude_label_text(p->time_text(), v.magnitude));
          break;
        default: {
          if (first) overlay.blank();
          overlay.comment(p->time_text(), v.sight.azimuth, v.sight.elevation, v.magnitude);
          break;
        }
      }
      first = false;
    }
  }
}

class ReentryTrackRun : public ModeRun {
 public:
  bool own_steps(Session& session) override {
    run_reentry_track(session);
    return false;
  }
};

}  // namespace

std::unique_ptr<ModeRun> start_reentry_track() { return std::make_unique<ReentryTrackRun>(); }

}  // namespace qtv
