// SPDX-License-Identifier: GPL-3.0-or-later
// The outcome of a computation: a value, or the reason the model has no
// answer. Every computation of qtv that can fail for the user's data
// returns a Result; each front end turns the reason into its own words (a
// report of the dialogue, an exit status and a line of the command line, a
// marked field of the page); nothing below the front ends prints or throws
// for the user's data.
#pragma once

#include <utility>
#include <variant>

namespace qtv::base {

// Why a computation has no answer.
enum class Fault {
  // The date gives no finite sidereal time (a year far beyond any calendar).
  no_finite_sidereal_time,
  // The direction of the radiant (or of a place) at the instant is not a
  // finite number: a clock time far beyond any calendar.
  direction_not_finite,
  // The target point is the site itself: it has no direction.
  target_at_site,
  // A point of a re-entry track gives no finite direction or magnitude.
  point_not_finite,
  // A latitude outside -90 to 90 degrees, or a place that is not finite.
  place_out_of_range,

  // A camera, or a pair of cameras, that cannot be used (the subject says
  // which camera: 1, 2, or 0 for the pair or a layer height).
  not_finite,             // a number is NaN or infinite
  site_out_of_range,      // latitude beyond +-90 or height beyond -1 .. 100 km
  pointing_out_of_range,  // elevation beyond +-90
  field_not_positive,     // a field side of 0 degrees or less
  field_too_wide,         // a field side of 180 degrees or more
  sees_only_ground,       // no part of the field lies above the horizon
  same_site,              // two cameras less than 100 m apart
  height_out_of_range,    // a layer height not above both sites or over 1000 km

  // An element set that gives no position (SGP4's own error conditions).
  orbit_mean_elements,           // mean eccentricity >= 1 or < -0.001
  orbit_mean_motion,             // mean motion below zero
  orbit_perturbed_eccentricity,  // eccentricity with the periodics outside 0..1
  orbit_semi_latus_rectum,       // below zero
  orbit_decayed,                 // the orbit is inside the Earth
};

// The fault, and what it concerns where a computation takes several
// things of one kind: the camera (1 or 2) of a camera fault; 0 where it
// concerns none in particular.
struct ComputationError {
  Fault fault;
  int subject = 0;
};

// A value of T or a ComputationError.
template <class T>
class Result {
 public:
  Result(T value) : outcome_(std::move(value)) {}      // NOLINT: implicit by design
  Result(ComputationError error) : outcome_(error) {}  // NOLINT: implicit by design

  bool ok() const { return std::holds_alternative<T>(outcome_); }
  const T& value() const& { return std::get<T>(outcome_); }
  T&& value() && { return std::get<T>(std::move(outcome_)); }
  ComputationError error() const { return std::get<ComputationError>(outcome_); }

 private:
  std::variant<T, ComputationError> outcome_;
};

}  // namespace qtv::base
