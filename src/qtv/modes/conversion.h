// Coordinate conversion modes: 1 and 11 on the console, 2 and 12 as file
// tables; and the time series that the file modes (2, 12, 19, 32) share.
#pragma once

#include <cstdint>

#include "qtv/dialogue.h"

namespace qtv {

// Mode 1: azimuth and elevation of the typed place at the typed time.
void show_mode1_result(Session& session);

// Mode 11: mean right ascension and declination of the typed direction.
void show_mode11_result(Session& session);

// One sample of a time series, as the series loop hands it to a mode.
struct SeriesSample {
  int pass;           // 1, or 2 for mode 32's labels
  std::int32_t hour;  // JST, as the loop counts it (may be 24 or more)
  std::int32_t minute;
  std::int32_t first_hour;  // the hour range of the series
  std::int32_t last_hour;
  std::int32_t last_minute;  // the last minute of every hour
};

// The hour-range step and the time series of one date (modes 2, 12, 19,
// 32). Returns false when the run is to end (an empty hour-range line).
bool run_time_series(Session& session);

// Header records of a date's table (modes 2, 12 and 19).
void write_series_headers(Session& session);

// One row of a mode 2 or mode 12 table.
void write_conversion_row(Session& session, const SeriesSample& sample);

}  // namespace qtv
