// SPDX-License-Identifier: GPL-3.0-or-later
// The one table of option names and value forms of qtv's and qtv-chart's
// command lines: the same name takes the same input in both programs.
// Options are added to a CLI11 App by name; each gathers its values as
// typed, and the typed readers below turn them into numbers, strictly
// (command_line/values.h), naming the option when a value is refused.
//
// Adding an option: a row in kOptionForms (option_table.cpp) and a name
// here; a reader where the value form is new.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "command_line/values.h"

namespace command_line {

enum class OptionName {
  site,      // --site LON LAT [HEIGHT_M]
  equinox,   // --equinox 2000|1950
  radec,     // --radec RA DEC
  azel,      // --azel AZ EL
  station1,  // --station1 AZ EL
  station2,  // --station2 AZ EL
  offset,    // --offset EAST_KM NORTH_KM
  height,    // --height KM
  target,    // --target LON LAT HEIGHT_KM
  at,        // --at ISO (repeatable)
  date,      // --date YYYY-MM-DD
  hours,     // --hours H1 H2
  decimals,  // --decimals N
  format,    // --format records|csv|json
  output,    // -o, --output FILE
  lang,      // --lang ja|en
  shower,    // --shower CODE|NAME
  lm,        // --lm MAG
};

struct OptionForm {
  OptionName name;
  std::string_view flags;   // CLI11's names: "-o,--output"
  std::string_view values;  // value names shown in --help
  int min_values;
  int max_values;
  bool repeatable;
  Message help;
};

const OptionForm& option_form(OptionName name);

// The option's first long name ("--site").
std::string option_flag(OptionName name);

// Adds `name` to `app`, its values gathered as typed into `raw`. `aliases`
// ("--radiant") are more names for the same option (qtv-chart's earlier
// names); the help text is in `language`.
CLI::Option* add_option(CLI::App& app, OptionName name, std::vector<std::string>& raw,
                        Language language, std::string_view aliases = {});

// --- Typed readers: each takes what add_option gathered. ---

struct SiteValue {
  double longitude_deg;  // (-180, 180], east positive (typed -180 to 360)
  double latitude_deg;   // -90 to 90, north positive
  double height_m;       // -500 to 9000; 0 when not given
  bool height_given;
  // The longitude as typed, for the console's seed computations, whose
  // records must be the dialogue's bytes for the same typed site.
  double typed_longitude_deg;
};
// A third value (the height) only where `takes_height` (mode 32's site);
// such a subcommand sets the option's own value count and help.
SiteValue read_site(const std::vector<std::string>& raw, bool takes_height = false);

// 2000 or 1950; 2000 when not given.
double read_equinox(const std::vector<std::string>& raw);

struct PlaceValue {
  double ra_deg;   // 0 to 360
  double dec_deg;  // -90 to 90
};
PlaceValue read_radec(const std::vector<std::string>& raw);

struct DirectionValue {
  double az_deg;  // from east toward north, -360 to 360
  double el_deg;  // -90 to 90
};
// --azel, --station1, --station2.
DirectionValue read_direction(OptionName name, const std::vector<std::string>& raw);

struct OffsetValue {
  double east_km;   // -1000 to 1000
  double north_km;  // -1000 to 1000
};
OffsetValue read_offset(const std::vector<std::string>& raw);

// Kilometres above the ellipsoid, above 0 up to 1000.
double read_height(const std::vector<std::string>& raw);

struct TargetValue {
  double longitude_deg;
  double latitude_deg;
  double height_km;  // -1 to 100000
};
TargetValue read_target(const std::vector<std::string>& raw);

std::vector<JstInstant> read_instants(const std::vector<std::string>& raw);
CalendarDate read_date(const std::vector<std::string>& raw);

struct HoursValue {
  int first;  // 0 to 48, JST hours of the date; past 24 is the next morning
  int last;   // first to 48
};
HoursValue read_hours(const std::vector<std::string>& raw);

// Limiting magnitude, 1 to 8; 6.5 when not given.
double read_limiting_magnitude(const std::vector<std::string>& raw);

// 0, 1 or 2; 2 when not given.
int read_decimals(const std::vector<std::string>& raw);

enum class Format { records, csv, json };
Format read_format(const std::vector<std::string>& raw);

// The language of messages: Japanese unless `args` hold "--lang en" (or
// "--lang=en"), read before the rest so that every message, the first
// refusal included, is in it.
Language language_of(const std::vector<std::string>& args);

// The one-line message of a CLI11 parse error, in both languages.
Message parse_error_message(const CLI::ParseError& error);

// Help texts of both languages' --help pages: CLI11's own labels and
// headings in the chosen language, the description column kept by display
// width. Call it before adding subcommands: they take the app's formatter.
void set_help_labels(CLI::App& app, Language language);

// Columns a UTF-8 text takes on a terminal: East Asian wide and full-width
// characters two, every other character one.
std::size_t display_width(std::string_view text);

}  // namespace command_line
