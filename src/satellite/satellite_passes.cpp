// SPDX-License-Identifier: GPL-3.0-or-later
#include "satellite/satellite_passes.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace qtv::observing {

namespace {

constexpr double kSecond = 1.0 / 86400.0;  // days
constexpr double kPrecision = 1e-3 * kSecond;

// Elevation less the limit at one instant, through one integrator.
class ElevationProbe {
 public:
  ElevationProbe(const Sgp4Model& model, const PassRequest& request)
      : model_(model), request_(request) {}

  // No value where the model gives no position; error() says why.
  std::optional<Direction> at(double jd) {
    const auto d = direction_of_satellite(model_, request_.site, jd, &resonance_);
    if (const auto* e = std::get_if<Sgp4Error>(&d)) {
      error_ = *e;
      return std::nullopt;
    }
    return std::get<Direction>(d);
  }
  Sgp4Error error() const { return error_; }

 private:
  const Sgp4Model& model_;
  const PassRequest& request_;
  ResonanceState resonance_;
  Sgp4Error error_ = Sgp4Error::none;
};

// Bisection for the crossing of the limit between a and b, one below it and
// the other above (`rising`: a below). The point returned is the one above
// the limit, within 1 ms of the crossing.
std::optional<PassPoint> crossing(ElevationProbe& probe, double limit, double a, double b,
                                  bool rising) {
  double up = rising ? b : a;
  double down = rising ? a : b;
  std::optional<Direction> at_up = probe.at(up);
  if (!at_up) return std::nullopt;
  while (std::fabs(up - down) > kPrecision) {
    const double m = 0.5 * (up + down);
    const auto d = probe.at(m);
    if (!d) return std::nullopt;
    if (d->el_deg >= limit) {
      up = m;
      at_up = d;
    } else {
      down = m;
    }
  }
  return PassPoint{up, *at_up};
}

// Golden-section search for the highest point in [a, b].
std::optional<PassPoint> highest(ElevationProbe& probe, double a, double b) {
  constexpr double g = 0.6180339887498949;
  double x1 = b - g * (b - a);
  double x2 = a + g * (b - a);
  auto d1 = probe.at(x1);
  auto d2 = probe.at(x2);
  if (!d1 || !d2) return std::nullopt;
  while (b - a > kPrecision) {
    if (d1->el_deg < d2->el_deg) {
      a = x1;
      x1 = x2;
      d1 = d2;
      x2 = a + g * (b - a);
      d2 = probe.at(x2);
      if (!d2) return std::nullopt;
    } else {
      b = x2;
      x2 = x1;
      d2 = d1;
      x1 = b - g * (b - a);
      d1 = probe.at(x1);
      if (!d1) return std::nullopt;
    }
  }
  return d1->el_deg >= d2->el_deg ? PassPoint{x1, *d1} : PassPoint{x2, *d2};
}

// Visibility and the brightest magnitude over the pass.
void judge_visibility(const Sgp4Model& model, const PassRequest& request, Pass& pass) {
  std::vector<double> moments = {pass.rise.jd_utc, pass.culmination.jd_utc, pass.set.jd_utc};
  for (double t = pass.rise.jd_utc + 10.0 * kSecond; t < pass.set.jd_utc; t += 10.0 * kSecond) {
    moments.push_back(t);
  }
  ResonanceState resonance;
  for (double t : moments) {
    const auto v = view_satellite(model, request.site, t, request.standard_magnitude, &resonance);
    const auto* view = std::get_if<SatelliteView>(&v);
    if (view == nullptr || !can_be_seen(*view)) continue;
    pass.visible = true;
    if (view->magnitude && (!pass.magnitude || *view->magnitude < *pass.magnitude)) {
      pass.magnitude = view->magnitude;
    }
  }
}

}  // namespace

PassSearch find_passes(const Sgp4Model& model, const PassRequest& request) {
  PassSearch out;
  if (!(request.to_jd_utc > request.from_jd_utc)) return out;
  const double period_minutes = 2.0 * bunlib::PI / model.no_unkozai;
  const double step = (period_minutes < 225.0 ? 10.0 : 20.0) * kSecond;
  const double limit = request.min_el_deg;
  ElevationProbe probe(model, request);

  const auto stop = [&](double jd) {
    out.error = probe.error();
    out.error_jd_utc = jd;
    return out;
  };

  double t0 = request.from_jd_utc;
  auto d0 = probe.at(t0);
  if (!d0) return stop(t0);
  std::optional<Pass> open;
  double highest_sample_jd = t0, highest_sample_el = d0->el_deg;
  if (d0->el_deg >= limit) {
    open = Pass{};
    open->rise = {t0, *d0};
    open->risen_at_start = true;
  }
  double previous_el = -1e9;  // the sample before t0, for peaks below the limit

  const auto close = [&](Pass pass) -> bool {
    // The highest point around the highest sample of the pass.
    const double lo = std::max(pass.rise.jd_utc, highest_sample_jd - step);
    const double hi = std::min(pass.set.jd_utc, highest_sample_jd + step);
    const auto top = highest(probe, lo, hi);
    if (!top) return false;
    pass.culmination = *top;
    judge_visibility(model, request, pass);
    out.passes.push_back(pass);
    return true;
  };

  for (long k = 1;; ++k) {
    const double t1 =
        std::min(request.from_jd_utc + static_cast<double>(k) * step, request.to_jd_utc);
    const auto d1 = probe.at(t1);
    if (!d1) return stop(t1);
    const bool up0 = d0->el_deg >= limit;
    const bool up1 = d1->el_deg >= limit;
    if (!up0 && up1) {
      const auto rise = crossing(probe, limit, t0, t1, true);
      if (!rise) return stop(t1);
      open = Pass{};
      open->rise = *rise;
      highest_sample_jd = t1;
      highest_sample_el = d1->el_deg;
    } else if (up0 && !up1 && open) {
      const auto set = crossing(probe, limit, t0, t1, false);
      if (!set) return stop(t1);
      open->set = *set;
      if (!close(*open)) return stop(t1);
      open.reset();
    } else if (!up0 && !up1 && d0->el_deg > previous_el && d0->el_deg > d1->el_deg &&
               d0->el_deg > limit - 2.0) {
      // A peak at the previous sample, below the limit: it may cross the
      // limit between samples.
      const auto top = highest(probe, t0 - step, t1);
      if (!top) return stop(t1);
      if (top->direction.el_deg >= limit) {
        const auto rise = crossing(probe, limit, t0 - step, top->jd_utc, true);
        const auto set = crossing(probe, limit, top->jd_utc, t1, false);
        if (!rise || !set) return stop(t1);
        Pass pass;
        pass.rise = *rise;
        pass.set = *set;
        pass.culmination = *top;
        judge_visibility(model, request, pass);
        out.passes.push_back(pass);
      }
    }
    if (open && d1->el_deg > highest_sample_el) {
      highest_sample_el = d1->el_deg;
      highest_sample_jd = t1;
    }
    previous_el = d0->el_deg;
    t0 = t1;
    d0 = d1;
    if (t1 >= request.to_jd_utc) break;
  }
  if (open) {
    open->set = {t0, *d0};
    open->up_at_end = true;
    if (!close(*open)) return stop(t0);
  }
  return out;
}

namespace {

constexpr double kMillisecondsPerDay = 86400000.0;

// The span and the step of a track in whole milliseconds; none where the
// request makes no samples.
struct TrackGrid {
  long long span_ms = 0, step_ms = 0;
};
std::optional<TrackGrid> track_grid(const TrackRequest& request) {
  const double span = (request.to_jd_utc - request.from_jd_utc) * kMillisecondsPerDay;
  const double step = request.step_seconds * 1000.0;
  // Beyond these the counts would not fit; far beyond any request the
  // command line lets through.
  if (!(span > -0.5 && span < 1e15 && step >= 0.5 && step < 1e15)) return std::nullopt;
  return TrackGrid{std::llround(span), std::llround(step)};
}

}  // namespace

long track_sample_count(const TrackRequest& request) {
  const auto grid = track_grid(request);
  if (!grid) return 0;
  return static_cast<long>(grid->span_ms / grid->step_ms + 1);
}

Track sample_track(const Sgp4Model& model, const TrackRequest& request) {
  Track track;
  const auto grid = track_grid(request);
  const long n = track_sample_count(request);
  ResonanceState resonance;
  for (long k = 0; k < n; ++k) {
    const long long ms = static_cast<long long>(k) * grid->step_ms;
    // The end itself where the grid meets it, not its sum rounded again.
    const double jd = ms == grid->span_ms
                          ? request.to_jd_utc
                          : request.from_jd_utc + static_cast<double>(ms) / kMillisecondsPerDay;
    const auto v = view_satellite(model, request.site, jd, request.standard_magnitude, &resonance);
    if (const auto* e = std::get_if<Sgp4Error>(&v)) {
      track.error = *e;
      track.error_jd_utc = jd;
      break;
    }
    track.samples.push_back(std::get<SatelliteView>(v));
  }
  return track;
}

}  // namespace qtv::observing
