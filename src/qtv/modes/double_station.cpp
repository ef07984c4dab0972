#include "qtv/modes/double_station.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "qtv/crossing_angles.h"
#include "qtv/map_point.h"
#include "qtv/modes/sky.h"
#include "qtv/texts.h"
#include "qtv/vectors.h"
#include "records/run_error.h"

namespace qtv {
namespace {

using bunlib::RAD;

// Map points 10 km apart from 90 km west to 90 km east of station 1, and
// from 90 km north to 90 km south.
constexpr int kGridStepKm = 10;
constexpr int kGridHalfWidthKm = 90;

// The radiant's apparent direction at the current date and time as a unit
// vector in the site's horizontal frame (x east, y north, z zenith). The
// same conversion as mode 1's; a direction that is not finite (a clock time
// far beyond any calendar) ends the run rather than entering the angles.
Vec3 radiant_direction(const DialogueState& s) {
  const Horizontal h = horizontal_now(s, {s.right_ascension, s.declination});
  if (!std::isfinite(h.azimuth) || !std::isfinite(h.elevation)) {
    throw records::RunError(std::string(texts::kRadiantNotFinite));
  }
  return direction_vector(h.azimuth * RAD, h.elevation * RAD);
}

// " ...交差角 =" F6.1 F6.1 F6.1, the three angles in degrees.
void write_crossing_record(records::OutputUnit& unit, const CrossingAngles& angles) {
  unit.record()
      .text(texts::kCrossingResult)
      .f(6, 1, angles.to_first / RAD)
      .f(6, 1, angles.to_second / RAD)
      .f(6, 1, angles.crossing / RAD)
      .end();
}

// Mode 21: the result record on the console, then the same in the file.
void show_mode21_result(Session& session) {
  const DialogueState& s = session.state;
  const Vec3 radiant = radiant_direction(s);
  const Vec3 view1 = direction_vector(s.station1_azimuth * RAD, s.station1_elevation * RAD);
  const Vec3 view2 = direction_vector(s.station2_azimuth * RAD, s.station2_elevation * RAD);
  const CrossingAngles angles = crossing_angles(radiant, view1, view2);
  write_crossing_record(session.out, angles);
  write_crossing_record(session.file(), angles);
}

// Mode 22: the header and the 19 rows of three-character codes. `grid` is
// the row text kept for the run.
void show_mode22_grid(Session& session, std::string& grid) {
  const DialogueState& s = session.state;
  session.out.line({texts::kGridHeader});
  const Vec3 radiant = radiant_direction(s);
  for (int yk = kGridHalfWidthKm; yk >= -kGridHalfWidthKm; yk -= kGridStepKm) {
    const double y = yk;
    for (int c = 0; c * kGridStepKm <= 2 * kGridHalfWidthKm; ++c) {
      const double x = -kGridHalfWidthKm + c * kGridStepKm;
      const CrossingAngles angles = map_point_angles(radiant, s.station2_east_km,
                                                     s.station2_north_km, s.mean_height_km, x, y);
      // Cell c: characters 4c+1 .. 4c+3 counted from 1; 4c+4 stays blank.
      const std::size_t first = static_cast<std::size_t>(4 * c);
      grid[first] = angle_code(angles.to_first);
      grid[first + 1] = angle_code(angles.to_second);
      grid[first + 2] = angle_code(angles.crossing);
    }
    // The row label has no sign: rows above " 0" are north, below south.
    session.out.record().x(1).i(2, std::abs(yk)).x(1).a(75, grid).end();
  }
}

class CrossingAnglesRun : public ModeRun {
 public:
  void at_time(Session& session) override { show_mode21_result(session); }
};

class DirectionGridRun : public ModeRun {
 public:
  void at_time(Session& session) override { show_mode22_grid(session, grid_line_); }

 private:
  // Blank at the start of the run and kept from row to row and time to
  // time; every cell is written before a row is shown.
  std::string grid_line_ = std::string(75, ' ');
};

}  // namespace

std::unique_ptr<ModeRun> start_crossing_angles() { return std::make_unique<CrossingAnglesRun>(); }

std::unique_ptr<ModeRun> start_direction_grid() { return std::make_unique<DirectionGridRun>(); }

}  // namespace qtv
