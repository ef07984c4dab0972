#include "chart/map_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bunlib/common.h"
#include "qtv/crossing_angles.h"
#include "qtv/observing/double_station.h"
#include "records/run_error.h"

namespace chart {
namespace {

// Mode 22's square reaches 90 km from station 1; the picture shows 5 km
// more, so that the codes at its edges are whole.
constexpr double kHalfWidthKm = 90.0;
constexpr double kShownHalfWidthKm = 95.0;
// The colour map's sample spacing: fine enough for smooth contours.
constexpr double kFineStepKm = 2.0;
// Mode 22's own spacing, where the codes are printed.
constexpr double kCodeStepKm = 10.0;

constexpr Box kMapBox{80.0, 90.0, 700.0, 700.0};
constexpr double kWidth = 1060.0;
constexpr double kHeight = 850.0;

constexpr Colour kPage{250, 250, 247};
constexpr Colour kInk{30, 30, 40};
constexpr Colour kDim{100, 100, 115};
constexpr Colour kWarning{200, 20, 20};

std::string format(const char* f, double a) {
  char b[64];
  std::snprintf(b, sizeof b, f, a);
  return b;
}

Colour mix(Colour a, Colour b, double t) {
  auto m = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(std::lround(x + (y - x) * t));
  };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), 1.0};
}

// The colour of a code step k (0..18, tens of degrees): dark where the
// planes meet at a grazing angle (0 or 180 degrees), brightest at 90
// degrees, bluish below 90 and reddish above.
Colour code_colour(int k) {
  static const Colour stops[] = {{38, 20, 88},   {35, 95, 160},  {35, 160, 150},
                                 {140, 210, 90}, {250, 235, 80}, {245, 170, 60},
                                 {225, 100, 50}, {170, 40, 45},  {100, 15, 40}};
  const double t = k / 18.0 * 8.0;
  const int i = std::min(7, static_cast<int>(t));
  return mix(stops[i], stops[i + 1], t - i);
}

int code_index(double theta_radians) {
  const char c = qtv::angle_code(theta_radians);
  return c <= '9' ? c - '0' : c - 'A' + 10;
}

bool is_dark(Colour c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b < 120.0; }

}  // namespace

MapGrid compute_map_grid(const MapInputs& in, double step_km, double half_width_km) {
  // Mode 22's own computation, on a finer grid.
  const qtv::observing::Frame frame = qtv::observing::frame_at(
      qtv::observing::site_day_unchecked({in.longitude, in.latitude}, {in.year, in.month, in.day}),
      {in.hour, in.minute, in.second});
  qtv::observing::QGridRequest request;
  request.equinox = in.equinox;
  request.radiant = {in.ra_deg, in.dec_deg};
  request.station2_east_km = in.east2_km;
  request.station2_north_km = in.north2_km;
  request.height_km = in.height_km;
  request.step_km = step_km;
  request.half_width_km = half_width_km;
  const qtv::observing::Result<qtv::observing::QGrid> map = qtv::observing::q_grid(frame, request);
  if (!map.ok()) {
    throw records::RunError(
        "the radiant's azimuth and elevation at this date and time are not finite numbers");
  }
  MapGrid grid;
  grid.radiant = map.value().radiant;
  grid.step_km = step_km;
  grid.half_width_km = half_width_km;
  grid.size = map.value().size;
  grid.cells.reserve(map.value().points.size());
  for (const qtv::observing::QGridPoint& p : map.value().points) grid.cells.push_back(p.angles);
  return grid;
}

namespace {

class MapBuilder {
 public:
  MapBuilder(const MapInputs& in, bool codes) : in_(in), codes_(codes) {
    d_.width = kWidth;
    d_.height = kHeight;
    d_.background = kPage;
    d_.clip = kMapBox;
    d_.title = "qtv-chart map";
  }

  Drawing build() {
    const MapGrid fine = compute_map_grid(in_, kFineStepKm, kShownHalfWidthKm + kFineStepKm);
    colour_cells(fine);
    contours(fine);
    if (codes_) code_texts(compute_map_grid(in_, kCodeStepKm));
    square();
    stations();
    axes();
    titles(fine);
    key();
    return std::move(d_);
  }

 private:
  Point at(double x_km, double y_km) const {
    const double s = kMapBox.width / (2.0 * kShownHalfWidthKm);
    return {kMapBox.x + (x_km + kShownHalfWidthKm) * s, kMapBox.y + (kShownHalfWidthKm - y_km) * s};
  }

  void colour_cells(const MapGrid& g) {
    const double s = kMapBox.width / (2.0 * kShownHalfWidthKm) * g.step_km;
    for (int row = 0; row < g.size; ++row) {
      for (int column = 0; column < g.size; ++column) {
        const Point c =
            at(-g.half_width_km + column * g.step_km, g.half_width_km - row * g.step_km);
        // A pixel wider than the step, so no seam shows between cells.
        d_.inside.push_back(Cell{c.x - s / 2.0, c.y - s / 2.0, s + 1.0, s + 1.0,
                                 code_colour(code_index(g.at(row, column).crossing))});
      }
    }
  }

  // Marching squares at the code steps: 5, 15, ..., 175 degrees.
  void contours(const MapGrid& g) {
    Path lines;
    lines.stroke = Stroke{Colour{20, 20, 30, 0.75}, 0.8, {}};
    lines.css = "contour";
    auto value = [&](int row, int column) { return g.at(row, column).crossing / bunlib::RAD; };
    for (int level_step = 0; level_step < 18; ++level_step) {
      const double level = 5.0 + 10.0 * level_step;
      for (int row = 0; row + 1 < g.size; ++row) {
        for (int column = 0; column + 1 < g.size; ++column) {
          // Corners counter-clockwise from the north-west one.
          const int rows[4] = {row, row + 1, row + 1, row};
          const int columns[4] = {column, column, column + 1, column + 1};
          double v[4];
          for (int i = 0; i < 4; ++i) v[i] = value(rows[i], columns[i]);
          std::vector<Point> crossings;
          for (int i = 0; i < 4; ++i) {
            const int j = (i + 1) % 4;
            if ((v[i] >= level) == (v[j] >= level)) continue;
            const double t = (level - v[i]) / (v[j] - v[i]);
            const double x0 = -g.half_width_km + columns[i] * g.step_km;
            const double y0 = g.half_width_km - rows[i] * g.step_km;
            const double x1 = -g.half_width_km + columns[j] * g.step_km;
            const double y1 = g.half_width_km - rows[j] * g.step_km;
            crossings.push_back(at(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t));
          }
          for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            lines.rings.push_back({crossings[i], crossings[i + 1]});
          }
        }
      }
    }
    d_.inside.push_back(std::move(lines));
  }

  // Mode 22's three characters at its own points.
  void code_texts(const MapGrid& g) {
    for (int row = 0; row < g.size; ++row) {
      for (int column = 0; column < g.size; ++column) {
        const qtv::CrossingAngles& a = g.at(row, column);
        const std::string text{qtv::angle_code(a.to_first), qtv::angle_code(a.to_second),
                               qtv::angle_code(a.crossing)};
        const Point p = at(-kHalfWidthKm + column * g.step_km, kHalfWidthKm - row * g.step_km);
        const Colour under = code_colour(code_index(a.crossing));
        d_.inside.push_back(
            Text{{p.x, p.y + 3.5},
                 text,
                 10.0,
                 is_dark(under) ? Colour{240, 240, 240, 0.85} : Colour{20, 20, 30, 0.8},
                 Anchor::middle,
                 false,
                 std::nullopt,
                 "code"});
      }
    }
  }

  void station(double x, double y, const std::string& name) {
    const Point p = at(x, y);
    d_.inside.push_back(Circle{p, 7.0, Colour{255, 255, 255}, Stroke{kInk, 2.0, {}},
                               "station" + name, "station", ""});
    d_.inside.push_back(Text{{p.x + 10.0, p.y - 9.0},
                             name,
                             16.0,
                             kInk,
                             Anchor::start,
                             true,
                             Colour{255, 255, 255, 0.85},
                             "station-name"});
  }

  // Mode 22's square, dashed.
  void square() {
    Path p;
    const Point a = at(-kHalfWidthKm, kHalfWidthKm), b = at(kHalfWidthKm, -kHalfWidthKm);
    p.rings = {{{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}}};
    p.closed = true;
    p.stroke = Stroke{Colour{255, 255, 255, 0.7}, 1.0, {5.0, 4.0}};
    p.css = "mode22-square";
    d_.inside.push_back(std::move(p));
  }

  void stations() {
    station(0.0, 0.0, "1");
    station(in_.east2_km, in_.north2_km, "2");
  }

  void axes() {
    const Box& b = kMapBox;
    d_.outside.push_back(box_outline(b, Stroke{kInk, 1.2, {}}));
    Path ticks;
    ticks.stroke = Stroke{kInk, 1.0, {}};
    for (int km = -90; km <= 90; km += 10) {
      const Point bottom = at(km, -kShownHalfWidthKm), left = at(-kShownHalfWidthKm, km);
      const double len = km % 30 == 0 ? 7.0 : 4.0;
      ticks.rings.push_back({bottom, {bottom.x, bottom.y + len}});
      ticks.rings.push_back({left, {left.x - len, left.y}});
      if (km % 30 != 0) continue;
      const std::string label = km > 0 ? format("+%.0f", km) : format("%.0f", km);
      d_.outside.push_back(
          Text{{bottom.x, bottom.y + 21.0}, label, 12.0, kInk, Anchor::middle, false, {}, "axis"});
      d_.outside.push_back(
          Text{{left.x - 10.0, left.y + 4.0}, label, 12.0, kInk, Anchor::end, false, {}, "axis"});
    }
    d_.outside.push_back(std::move(ticks));
    const double mx = b.x + b.width / 2.0, my = b.y + b.height / 2.0;
    d_.outside.push_back(Text{{mx, b.y + b.height + 40.0},
                              "km east of station 1",
                              13.0,
                              kDim,
                              Anchor::middle,
                              false,
                              {},
                              "axis"});
    d_.outside.push_back(
        Text{{b.x - 48.0, b.y - 12.0}, "km north", 13.0, kDim, Anchor::start, false, {}, "axis"});
    d_.outside.push_back(
        Text{{mx, b.y - 8.0}, "N", 18.0, kInk, Anchor::middle, true, {}, "compass"});
    d_.outside.push_back(
        Text{{mx, b.y + b.height + 58.0}, "S", 18.0, kInk, Anchor::middle, true, {}, "compass"});
    d_.outside.push_back(
        Text{{b.x + b.width + 8.0, my + 6.0}, "E", 18.0, kInk, Anchor::start, true, {}, "compass"});
    d_.outside.push_back(
        Text{{b.x - 58.0, my + 6.0}, "W", 18.0, kInk, Anchor::end, true, {}, "compass"});
  }

  void titles(const MapGrid& g) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "Crossing angle, %04.0f-%02.0f-%02.0f %02.0f:%02.0f:%02.0f JST", in_.year,
                  in_.month, in_.day, in_.hour, in_.minute, in_.second);
    d_.outside.push_back(
        Text{{kMapBox.x - 48.0, 32.0}, line, 20.0, kInk, Anchor::start, true, {}, "title"});
    std::snprintf(line, sizeof line,
                  "radiant: elevation %.1f°, azimuth %.1f° (from east toward north)",
                  g.radiant.elevation, g.radiant.azimuth);
    d_.outside.push_back(
        Text{{kMapBox.x - 48.0, 56.0}, line, 15.0, kInk, Anchor::start, false, {}, "radiant"});
    if (g.radiant.elevation < 0.0) {
      d_.outside.push_back(Text{{kMapBox.x + kMapBox.width, 56.0},
                                "radiant below the horizon",
                                15.0,
                                kWarning,
                                Anchor::end,
                                true,
                                {},
                                "warning"});
      d_.inside.push_back(Text{{kMapBox.x + kMapBox.width / 2.0, kMapBox.y + 40.0},
                               "The radiant is below the horizon",
                               22.0,
                               kWarning,
                               Anchor::middle,
                               true,
                               Colour{255, 255, 255, 0.9},
                               "warning"});
    }
  }

  void key() {
    const double x = kMapBox.x + kMapBox.width + 60.0;
    double y = kMapBox.y + 10.0;
    auto text = [&](const std::string& t, double size, Colour c, bool bold = false) {
      d_.outside.push_back(Text{{x, y}, t, size, c, Anchor::start, bold, {}, "key"});
      y += size + 6.0;
    };
    text("Crossing angle", 15.0, kInk, true);
    text("code: degrees", 12.0, kDim);
    y += 2.0;
    for (int k = 0; k <= 18; ++k) {
      d_.outside.push_back(Cell{x, y - 12.0, 26.0, 16.0, code_colour(k)});
      const char code = "0123456789ABCDEFGHI"[k];
      const std::string range =
          k == 0    ? "0-5"
          : k == 18 ? "175-180"
                    : format("%.0f", 10.0 * k - 5.0) + "-" + format("%.0f", 10.0 * k + 5.0);
      d_.outside.push_back(Text{{x + 34.0, y},
                                std::string(1, code) + ":  " + range + "°",
                                12.0,
                                kInk,
                                Anchor::start,
                                false,
                                {},
                                "key"});
      y += 17.0;
    }
    y += 12.0;
    text("Cells as in mode 22:", 12.0, kDim);
    text("to station 1, to station 2,", 12.0, kDim);
    text("crossing angle (tens of °)", 12.0, kDim);
    y += 10.0;
    text("Inputs", 15.0, kInk, true);
    char line[128];
    std::snprintf(line, sizeof line, "site %.2f° E, %.2f° N", in_.longitude, in_.latitude);
    text(line, 12.0, kInk);
    std::snprintf(line, sizeof line, "radiant %.2f°, %+.2f° (%.0f)", in_.ra_deg, in_.dec_deg,
                  in_.equinox);
    text(line, 12.0, kInk);
    std::snprintf(line, sizeof line, "station 2: %.1f km E, %.1f km N", in_.east2_km,
                  in_.north2_km);
    text(line, 12.0, kInk);
    if (std::abs(in_.east2_km) > kHalfWidthKm || std::abs(in_.north2_km) > kHalfWidthKm) {
      text("(outside the map)", 12.0, kWarning);
    }
    std::snprintf(line, sizeof line, "mean height %.1f km", in_.height_km);
    text(line, 12.0, kInk);
  }

  const MapInputs& in_;
  bool codes_;
  Drawing d_;
};

}  // namespace

Drawing map_chart(const MapInputs& inputs, bool show_codes) {
  return MapBuilder(inputs, show_codes).build();
}

}  // namespace chart
