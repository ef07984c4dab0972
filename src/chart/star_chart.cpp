#include "chart/star_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "chart/sky_bodies.h"
#include "chart/sky_catalogue.h"

namespace chart {
namespace {

// Colours of the chart.
constexpr Colour kPageColour{10, 14, 28};
constexpr Colour kSkyColour{14, 26, 54};
constexpr Colour kFrameColour{120, 140, 180};
constexpr Colour kGridColour{70, 100, 150, 0.7};
constexpr Colour kGridLabelColour{140, 165, 210};
constexpr Colour kFigureColour{90, 125, 170, 0.6};
constexpr Colour kFigureNameColour{110, 140, 190, 0.8};
constexpr Colour kStarColour{255, 255, 255};
constexpr Colour kStarNameColour{200, 212, 255};
constexpr Colour kGroundColour{60, 42, 20, 0.6};
constexpr Colour kHorizonColour{120, 210, 120};
constexpr Colour kTrackColour{255, 176, 32};
constexpr Colour kEphemerisColour{64, 224, 255};
constexpr Colour kHourMarkColour{255, 90, 80};
constexpr Colour kOtherMarkColour{255, 230, 110};
constexpr Colour kLabelColour{255, 232, 160};
constexpr Colour kTextColour{225, 230, 240};
constexpr Colour kDimTextColour{150, 160, 185};

// Wider fields than this are drawn round the zenith when it is known.
constexpr double kAllSkyAboveDeg = 120.0;

// Great circles are drawn as chords no longer than this.
constexpr double kCurveStepDeg = 1.0;

std::string format(const char* f, double a) {
  char b[64];
  std::snprintf(b, sizeof b, f, a);
  return b;
}

std::string format2(const char* f, double a, double b2) {
  char b[96];
  std::snprintf(b, sizeof b, f, a, b2);
  return b;
}

// "α" for "Alp": the Bayer letters as the charts print them.
std::string greek_letter(const std::string& bayer) {
  static const std::map<std::string, std::string> letters = {
      {"Alp", "α"}, {"Bet", "β"}, {"Gam", "γ"}, {"Del", "δ"}, {"Eps", "ε"}, {"Zet", "ζ"},
      {"Eta", "η"}, {"The", "θ"}, {"Iot", "ι"}, {"Kap", "κ"}, {"Lam", "λ"}, {"Mu", "μ"},
      {"Nu", "ν"},  {"Xi", "ξ"},  {"Omi", "ο"}, {"Pi", "π"},  {"Rho", "ρ"}, {"Sig", "σ"},
      {"Tau", "τ"}, {"Ups", "υ"}, {"Phi", "φ"}, {"Chi", "χ"}, {"Psi", "ψ"}, {"Ome", "ω"}};
  std::string key = bayer.substr(0, 3);
  while (!key.empty() && (key.back() == ' ' || (key.back() >= '0' && key.back() <= '9'))) {
    key.pop_back();
  }
  const auto it = letters.find(key);
  return it == letters.end() ? std::string() : it->second;
}

// The symbol of a point with this mark: a dot for mark 5 (a track vertex),
// a square for mark 1 (a full hour and its north spur), a diamond for any
// other mark.
Item mark_symbol(Point at, int mark, Colour fill, Colour edge) {
  if (mark == 5) return Circle{at, 3.8, fill, Stroke{edge, 1.2, {}}, "", "", ""};
  const double h = mark == 1 ? 4.5 : 5.0;
  Path p;
  if (mark == 1) {
    p.rings = {
        {{at.x - h, at.y - h}, {at.x + h, at.y - h}, {at.x + h, at.y + h}, {at.x - h, at.y + h}}};
  } else {
    p.rings = {{{at.x, at.y - h}, {at.x + h, at.y}, {at.x, at.y + h}, {at.x - h, at.y}}};
  }
  p.closed = true;
  p.fill = fill;
  p.stroke = Stroke{edge, 1.0, {}};
  return p;
}

double default_magnitude_limit(double field_deg) {
  if (field_deg > 120.0) return 5.0;
  if (field_deg > 60.0) return 5.5;
  return 6.5;
}

double star_radius(double magnitude, double limit) {
  return std::clamp(0.6 + 0.6 * (limit - magnitude), 0.6, 5.5);
}

class ChartBuilder {
 public:
  ChartBuilder(const TrackSet& tracks, const ChartOptions& options)
      : tracks_(tracks), options_(options), projection_(chart_projection(tracks, options)) {
    d_.width = kChartWidth;
    d_.height = kChartHeight;
    d_.background = kPageColour;
    d_.clip = kPlotBox;
    d_.title = options.title;
    limit_ = options.magnitude_limit.value_or(default_magnitude_limit(projection_.field_deg()));
  }

  Drawing build() {
    d_.inside.push_back(Cell{kPlotBox.x, kPlotBox.y, kPlotBox.width, kPlotBox.height, kSkyColour});
    grid();
    figures();
    stars();
    if (options_.site_time && options_.altaz_grid) {
      add_altaz_grid(d_, projection_, *options_.site_time);
    }
    if (options_.site_time) horizon(*options_.site_time);
    if (options_.site_time && options_.sky_bodies) {
      add_sky_bodies(d_, projection_, *options_.site_time);
    }
    for (std::size_t i = 0; i < tracks_.tracks.size(); ++i) track(tracks_.tracks[i], i);
    // Labels stand a degree south of their points, which can be a few
    // pixels: the points' symbols go over them.
    labels();
    for (const Track& t : tracks_.tracks) {
      for (const TrackVertex& v : t.vertices) {
        vertex(v, t.ephemeris ? kEphemerisColour : kTrackColour,
               t.ephemeris ? "ephemeris-vertex" : "vertex");
      }
    }
    for (const TrackVertex& v : tracks_.points) vertex(v, kTrackColour, "point");
    frame_and_panel();
    return std::move(d_);
  }

 private:
  void add_line(const std::vector<SkyPoint>& sky, const Stroke& stroke, const std::string& css,
                const std::string& id = "") {
    Path p;
    p.rings = project_runs(projection_, sky);
    if (p.rings.empty()) return;
    p.stroke = stroke;
    p.css = css;
    p.id = id;
    d_.inside.push_back(std::move(p));
  }

  // Labels where a grid line leaves the plot, just inside the frame.
  void edge_labels(const std::vector<std::vector<Point>>& runs, const std::string& text) {
    const Box& b = kPlotBox;
    auto inside = [&](Point p) { return projection_.in_plot(p); };
    for (const auto& run : runs) {
      for (std::size_t i = 1; i < run.size(); ++i) {
        const Point a = run[i - 1], c = run[i];
        if (inside(a) == inside(c)) continue;
        const Point in = inside(a) ? a : c, out = inside(a) ? c : a;
        // The crossing with the edge that the outer point lies beyond.
        double t = 1.0;
        auto cut = [&](double from, double to, double edge) {
          if ((to - edge) * (from - edge) < 0.0) t = std::min(t, (edge - from) / (to - from));
        };
        cut(in.x, out.x, b.x);
        cut(in.x, out.x, b.x + b.width);
        cut(in.y, out.y, b.y);
        cut(in.y, out.y, b.y + b.height);
        Point at{in.x + (out.x - in.x) * t, in.y + (out.y - in.y) * t};
        Text label{at,    text,       11.0,        kGridLabelColour, Anchor::middle,
                   false, kSkyColour, "grid-label"};
        const double near = 2.0;
        if (at.x <= b.x + near) {
          label.anchor = Anchor::start;
          label.at = {b.x + 4.0, std::clamp(at.y + 4.0, b.y + 14.0, b.y + b.height - 4.0)};
        } else if (at.x >= b.x + b.width - near) {
          label.anchor = Anchor::end;
          label.at = {b.x + b.width - 4.0,
                      std::clamp(at.y + 4.0, b.y + 14.0, b.y + b.height - 4.0)};
        } else if (at.y <= b.y + near) {
          label.at = {std::clamp(at.x, b.x + 20.0, b.x + b.width - 20.0), b.y + 14.0};
        } else {
          label.at = {std::clamp(at.x, b.x + 20.0, b.x + b.width - 20.0), b.y + b.height - 5.0};
        }
        const bool crowded = std::any_of(placed_.begin(), placed_.end(), [&](Point q) {
          return std::abs(q.x - label.at.x) < 34.0 && std::abs(q.y - label.at.y) < 14.0;
        });
        if (crowded) continue;
        placed_.push_back(label.at);
        d_.outside.push_back(std::move(label));
      }
    }
  }

  void grid() {
    const double field = projection_.field_deg();
    const double ra_step = field > 100.0 ? 30.0 : field > 40.0 ? 15.0 : field > 15.0 ? 7.5 : 2.5;
    const double dec_step = field > 100.0 ? 15.0 : field > 40.0 ? 10.0 : field > 15.0 ? 5.0 : 2.0;
    const Stroke stroke{kGridColour, 0.7, {}};
    for (double ra = 0.0; ra < 360.0 - 1e-9; ra += ra_step) {
      std::vector<SkyPoint> line;
      for (double dec = -90.0 + dec_step; dec <= 90.0 - dec_step + 1e-9; dec += 1.0) {
        line.push_back({ra, std::min(dec, 90.0 - dec_step)});
      }
      add_line(line, stroke, "grid");
      const double hours = ra / 15.0;
      const double minutes = std::round((hours - std::floor(hours)) * 60.0);
      const std::string text = minutes == 0.0 ? format("%.0fh", std::floor(hours))
                                              : format2("%.0fh%02.0fm", std::floor(hours), minutes);
      edge_labels(project_runs(projection_, line), text);
    }
    for (double dec = -90.0 + dec_step; dec < 90.0 - 1e-9; dec += dec_step) {
      std::vector<SkyPoint> circle;
      for (double ra = 0.0; ra <= 360.0; ra += 1.0) circle.push_back({ra, dec});
      add_line(circle, stroke, dec == 0.0 ? "grid equator" : "grid");
      const std::string text = dec == 0.0 ? std::string("0°") : format("%+.0f°", dec);
      edge_labels(project_runs(projection_, circle), text);
    }
  }

  void figures() {
    const Stroke stroke{kFigureColour, 0.9, {}};
    std::map<std::string, std::vector<SkyPoint>> ends;
    for (const ConstellationSegment& s : sky_catalogue().segments) {
      add_line(great_circle(s.from, s.to, kCurveStepDeg), stroke, "figure");
      ends[s.constellation].push_back(s.from);
      ends[s.constellation].push_back(s.to);
    }
    // Each figure's name at the middle of its stars.
    if (projection_.field_deg() > 150.0) return;
    for (const auto& [name, places] : ends) {
      const SkyPoint middle = default_centre(places, std::nullopt);
      const auto p = projection_.project(middle);
      if (!p || !projection_.in_plot(*p, -10.0)) continue;
      d_.inside.push_back(
          Text{*p, name, 10.0, kFigureNameColour, Anchor::middle, false, {}, "figure-name"});
    }
  }

  void stars() {
    const double field = projection_.field_deg();
    const double name_limit = field > 120.0 ? 1.6 : field > 60.0 ? 2.3 : 3.2;
    const double letter_limit = field > 60.0 ? -10.0 : 4.0;
    std::vector<Text> names;
    std::vector<Point> named;
    for (const Star& s : sky_catalogue().stars) {
      if (s.magnitude > limit_) break;  // brightest first
      const auto p = projection_.project(s.place);
      if (!p || !projection_.in_plot(*p, 6.0)) continue;
      const double r = star_radius(s.magnitude, limit_);
      Circle c{*p, r, kStarColour, std::nullopt, "HR" + std::to_string(s.hr), "star", ""};
      c.title = (s.name.empty() ? std::string() : s.name + "  ") + s.bayer +
                format("  magnitude %.2f", s.magnitude);
      d_.inside.push_back(std::move(c));
      const Point at{p->x + r + 2.0, p->y + 4.0};
      if (!s.name.empty() && s.magnitude <= name_limit) {
        names.push_back(
            Text{at, s.name, 12.0, kStarNameColour, Anchor::start, false, kSkyColour, "star-name"});
        named.push_back(*p);
      } else if (s.magnitude <= letter_limit &&
                 std::none_of(named.begin(), named.end(),
                              [&](Point q) { return std::hypot(q.x - p->x, q.y - p->y) < 12.0; })) {
        const std::string letter = greek_letter(s.bayer);
        if (!letter.empty()) {
          names.push_back(Text{at, letter, 11.0, kStarNameColour, Anchor::start, false, kSkyColour,
                               "star-letter"});
        }
      }
    }
    for (Text& t : names) d_.inside.push_back(std::move(t));
  }

  void horizon(const SiteTime& at) {
    const std::vector<SkyPoint> ring = horizon_ring(at, 1.0);
    std::vector<Point> projected;
    for (const SkyPoint& s : ring) projected.push_back(projection_.project_clamped(s));
    // The ground: the side of the horizon ring that holds the places below
    // it. The chart's centre tells which side that is.
    {
      const Point middle{kPlotBox.x + kPlotBox.width / 2.0, kPlotBox.y + kPlotBox.height / 2.0};
      const bool centre_below = elevation_of(at, projection_.centre()) < 0.0;
      bool centre_inside = false;
      for (std::size_t i = 0, j = projected.size() - 1; i < projected.size(); j = i++) {
        const Point a = projected[i], b = projected[j];
        if ((a.y > middle.y) != (b.y > middle.y) &&
            middle.x < (b.x - a.x) * (middle.y - a.y) / (b.y - a.y) + a.x) {
          centre_inside = !centre_inside;
        }
      }
      Path ground;
      ground.closed = true;
      ground.fill = kGroundColour;
      ground.css = "ground";
      ground.rings.push_back(projected);
      if (centre_below != centre_inside) {
        const Box& b = kPlotBox;
        const double m = 10.0;
        ground.rings.push_back({{b.x - m, b.y - m},
                                {b.x + b.width + m, b.y - m},
                                {b.x + b.width + m, b.y + b.height + m},
                                {b.x - m, b.y + b.height + m}});
        ground.even_odd = true;
      }
      d_.inside.push_back(std::move(ground));
    }
    std::vector<SkyPoint> closed = ring;
    closed.push_back(ring.front());
    add_line(closed, Stroke{kHorizonColour, 1.8, {}}, "horizon", "horizon");

    // Cardinal points: azimuth from east toward north.
    const std::pair<double, const char*> cardinals[] = {
        {90.0, "N"}, {0.0, "E"}, {-90.0, "S"}, {180.0, "W"}};
    for (const auto& [az, letter] : cardinals) {
      const auto foot = projection_.project(place_of_direction(at, az, 0.0));
      const auto above = projection_.project(place_of_direction(at, az, 3.0));
      if (!foot || !above) continue;
      add_line({place_of_direction(at, az, 0.0), place_of_direction(at, az, 2.0)},
               Stroke{kHorizonColour, 2.0, {}}, "cardinal-tick");
      d_.inside.push_back(Text{{above->x, above->y + 6.0},
                               letter,
                               18.0,
                               kHorizonColour,
                               Anchor::middle,
                               true,
                               kSkyColour,
                               "cardinal"});
    }
    if (const auto z = projection_.project(place_of_direction(at, 0.0, 90.0))) {
      Path cross;
      cross.rings = {{{z->x - 6, z->y}, {z->x + 6, z->y}}, {{z->x, z->y - 6}, {z->x, z->y + 6}}};
      cross.stroke = Stroke{kHorizonColour, 1.5, {}};
      cross.css = "zenith";
      d_.inside.push_back(std::move(cross));
      d_.inside.push_back(Text{{z->x + 8.0, z->y - 6.0},
                               "zenith",
                               11.0,
                               kHorizonColour,
                               Anchor::start,
                               false,
                               kSkyColour,
                               "zenith"});
    }
  }

  void vertex(const TrackVertex& v, Colour colour, const std::string& css) {
    const auto p = projection_.project(v.place);
    if (!p) return;
    const Colour fill = v.mark == 5 ? colour : v.mark == 1 ? kHourMarkColour : kOtherMarkColour;
    Item symbol = mark_symbol(*p, v.mark, fill, kSkyColour);
    std::visit(
        [&](auto& item) {
          if constexpr (requires { item.title; }) {
            item.css = css + " mark" + std::to_string(v.mark);
            item.title = v.tip;
          }
        },
        symbol);
    d_.inside.push_back(std::move(symbol));
    if (!v.label.empty()) {
      d_.inside.push_back(label_text({p->x, p->y + 18.0}, v.label));
    }
  }

  // A label's text, centred on `at`, with a halo of the sky behind it.
  static Text label_text(Point at, const std::string& text) {
    return Text{at, text, 12.0, kLabelColour, Anchor::middle, false, kSkyColour, "label"};
  }

  void track(const Track& t, std::size_t index) {
    const Colour colour = t.ephemeris ? kEphemerisColour : kTrackColour;
    std::vector<SkyPoint> line;
    for (std::size_t i = 0; i < t.vertices.size(); ++i) {
      if (i == 0) {
        line.push_back(t.vertices[0].place);
        continue;
      }
      const auto piece = great_circle(t.vertices[i - 1].place, t.vertices[i].place, kCurveStepDeg);
      line.insert(line.end(), piece.begin() + 1, piece.end());
    }
    add_line(line, Stroke{colour, 2.2, {}}, t.ephemeris ? "ephemeris" : "track",
             "track" + std::to_string(index + 1));
  }

  void labels() {
    for (const TrackLabel& l : tracks_.labels) {
      const auto p = projection_.project(l.place);
      if (!p) continue;
      // The label's place is the middle of its text's top edge: the text
      // hangs below it, clear of the point a degree north.
      d_.inside.push_back(label_text({p->x, p->y + 11.0}, l.text));
    }
  }

  void panel_text(double& y, const std::string& text, double size = 13.0,
                  Colour colour = kTextColour, bool bold = false) {
    d_.outside.push_back(Text{{kPanelX, y}, text, size, colour, Anchor::start, bold, {}, "panel"});
    y += size + 5.0;
  }

  void frame_and_panel() {
    const Box& b = kPlotBox;
    d_.outside.push_back(box_outline(b, Stroke{kFrameColour, 1.2, {}}));

    d_.outside.push_back(
        Text{{b.x, 38.0}, options_.title, 22.0, kTextColour, Anchor::start, true, {}, "title"});
    const SkyPoint c = projection_.centre();
    const double ra_h = c.ra_deg / 15.0;
    double hours = std::floor(ra_h);
    double minutes = std::round((ra_h - hours) * 60.0);
    if (minutes >= 60.0) {
      minutes -= 60.0;
      hours = std::fmod(hours + 1.0, 24.0);
    }
    char centre[96];
    std::snprintf(centre, sizeof centre, "centre %.0fh%02.0fm %+.0f°, field %.0f°", hours, minutes,
                  c.dec_deg, projection_.field_deg());
    d_.outside.push_back(Text{{b.x + b.width, 38.0},
                              std::string("J2000, stereographic, ") + centre,
                              13.0,
                              kDimTextColour,
                              Anchor::end,
                              false,
                              {},
                              "subtitle"});

    double y = b.y + 14.0;
    if (options_.site_time) {
      const SiteTime& s = *options_.site_time;
      panel_text(y, "Site and time", 15.0, kTextColour, true);
      char line[128];
      std::snprintf(line, sizeof line, "%.2f° %s, %.2f° %s", std::abs(s.longitude),
                    s.longitude < 0.0 ? "W" : "E", std::abs(s.latitude),
                    s.latitude < 0.0 ? "S" : "N");
      panel_text(y, line);
      std::snprintf(line, sizeof line, "%04d-%02d-%02d %02.0f:%02.0f:%02.0f JST",
                    static_cast<int>(s.year), static_cast<int>(s.month), static_cast<int>(s.day),
                    s.hour, s.minute, s.second);
      panel_text(y, line);
      if (!options_.site_time_source.empty())
        panel_text(y, options_.site_time_source, 12.0, kDimTextColour);
    } else {
      panel_text(y, "No site and time: no horizon", 13.0, kDimTextColour);
      panel_text(y, "(--site, --date, --time)", 12.0, kDimTextColour);
    }
    y += 10.0;
    legend(y);
    y += 10.0;
    comment_table(y);
  }

  void legend(double& y) {
    panel_text(y, "Legend", 15.0, kTextColour, true);
    // The words of an entry, right of its sample, and the step to the next.
    auto entry_text = [&](const std::string& text) {
      d_.outside.push_back(
          Text{{kPanelX + 34.0, y}, text, 13.0, kTextColour, Anchor::start, false, {}, "panel"});
      y += 18.0;
    };
    auto sample_line = [&](Colour colour, double width, const std::string& text) {
      Path p;
      p.rings = {{{kPanelX, y - 4.0}, {kPanelX + 26.0, y - 4.0}}};
      p.stroke = Stroke{colour, width, {}};
      d_.outside.push_back(std::move(p));
      entry_text(text);
    };
    auto sample_mark = [&](int mark, Colour colour, const std::string& text) {
      d_.outside.push_back(mark_symbol({kPanelX + 13.0, y - 4.0}, mark, colour, kPageColour));
      entry_text(text);
    };
    bool any_track = false, any_ephemeris = false;
    for (const Track& t : tracks_.tracks) (t.ephemeris ? any_ephemeris : any_track) = true;
    if (any_track) sample_line(kTrackColour, 2.2, "track (line block)");
    if (any_ephemeris) sample_line(kEphemerisColour, 2.2, "ephemeris (QTV records)");
    sample_mark(1, kHourMarkColour, "mark 1: full hour, north spur");
    sample_mark(5, any_track || !any_ephemeris ? kTrackColour : kEphemerisColour, "mark 5: vertex");
    d_.outside.push_back(
        Text{{kPanelX + 13.0, y}, "12", 12.0, kLabelColour, Anchor::middle, false, {}, "panel"});
    entry_text("label (mark 0)");
    if (options_.site_time) {
      sample_line(kHorizonColour, 1.8, "horizon, N E S W");
      Path ground;
      ground.rings = {{{kPanelX, y - 10.0},
                       {kPanelX + 26.0, y - 10.0},
                       {kPanelX + 26.0, y + 2.0},
                       {kPanelX, y + 2.0}}};
      ground.closed = true;
      ground.fill = Colour{kGroundColour.r, kGroundColour.g, kGroundColour.b, 1.0};
      d_.outside.push_back(std::move(ground));
      entry_text("below the horizon");
    }
    sample_line(kFigureColour, 0.9, "constellation figures");
    // Star sizes.
    double x = kPanelX + 4.0;
    for (int m = 0; m <= static_cast<int>(limit_); m += 2) {
      const double r = star_radius(m, limit_);
      d_.outside.push_back(Circle{{x + r, y - 4.0}, r, kStarColour, std::nullopt, "", "", ""});
      d_.outside.push_back(Text{{x + 2.0 * r + 3.0, y},
                                std::to_string(m),
                                12.0,
                                kDimTextColour,
                                Anchor::start,
                                false,
                                {},
                                "panel"});
      x += 2.0 * r + 22.0;
    }
    d_.outside.push_back(Text{{x + 4.0, y},
                              format("stars to mag %.1f", limit_),
                              12.0,
                              kDimTextColour,
                              Anchor::start,
                              false,
                              {},
                              "panel"});
    y += 20.0;
    if (tracks_.precessed_from_1950) {
      panel_text(y, "QTV records of 1950.0 precessed to 2000.0", 12.0, kDimTextColour);
    }
  }

  void comment_table(double& y) {
    const auto& comments = tracks_.comments;
    if (comments.empty()) return;
    panel_text(y, "Comments", 15.0, kTextColour, true);
    const double columns[] = {kPanelX, kPanelX + 110.0, kPanelX + 160.0, kPanelX + 215.0};
    const char* heads[] = {"time", "az", "el", "mag"};
    for (int i = 0; i < 4; ++i) {
      d_.outside.push_back(Text{{columns[i] + (i ? 40.0 : 0.0), y},
                                heads[i],
                                12.0,
                                kDimTextColour,
                                i ? Anchor::end : Anchor::start,
                                false,
                                {},
                                "panel"});
    }
    y += 17.0;
    const double bottom = kPlotBox.y + kPlotBox.height - 4.0;
    std::size_t shown = 0;
    for (const qtv::OverlayComment& c : comments) {
      if (y > bottom - 17.0 && shown + 1 < comments.size()) {
        panel_text(y, "... " + std::to_string(comments.size() - shown) + " more", 12.0,
                   kDimTextColour);
        break;
      }
      auto value = [](const std::optional<double>& v, const char* f) {
        return v ? format(f, *v) : std::string("*****");
      };
      const std::string cells[] = {c.time_text, value(c.azimuth_deg, "%.1f"),
                                   value(c.elevation_deg, "%.1f"), value(c.magnitude, "%.2f")};
      for (int i = 0; i < 4; ++i) {
        Text cell{{columns[i] + (i ? 40.0 : 0.0), y}, cells[i], 12.0,         kTextColour,
                  i ? Anchor::end : Anchor::start,    false,    std::nullopt, "comment"};
        d_.outside.emplace_back(std::in_place_type<Text>, std::move(cell));
      }
      y += 17.0;
      ++shown;
    }
    y += 4.0;
    panel_text(y, "az from east toward north", 11.0, kDimTextColour);
  }

  static constexpr double kPanelX = 800.0;

  const TrackSet& tracks_;
  const ChartOptions& options_;
  Stereographic projection_;
  Drawing d_;
  double limit_ = 6.5;
  std::vector<Point> placed_;
};

}  // namespace

Stereographic chart_projection(const TrackSet& tracks, const ChartOptions& options) {
  const std::vector<SkyPoint> places = tracks.all_places();
  SkyPoint centre = options.centre.value_or(default_centre(places, options.site_time));
  double field = options.field_deg.value_or(default_field_deg(places, centre));
  // Tracks across much of the sky (a re-entry from horizon to horizon) are
  // best seen on a chart of the whole sky above the site, the zenith in the
  // middle, as an observer lying on the ground sees it.
  if (!options.centre && !options.field_deg && options.site_time && field > kAllSkyAboveDeg) {
    centre = place_of_direction(*options.site_time, 0.0, 90.0);
    field = default_field_deg(places, centre);
  }
  return Stereographic(centre, field, kPlotBox);
}

Drawing star_chart(const TrackSet& tracks, const ChartOptions& options) {
  return ChartBuilder(tracks, options).build();
}

}  // namespace chart
