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
};

struct ComputationError {
  Fault fault;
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
