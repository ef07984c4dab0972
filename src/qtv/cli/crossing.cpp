// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtv/cli/crossing.h"

#include "qtv/observing/conversion.h"
#include "qtv/observing/double_station.h"
#include "qtv/reports/results.h"

namespace qtv::cli {

// Computes, for each instant given, the angles from a radiant to two stations' fields and the
// angle at which they cross. The callback registered here owns the options through a shared
// pointer and refers to context, which must outlive parsing. run_crossing reads the values that
// hold for the whole run, then loops over the instants, feeding a record, a table row and the
// warnings from the same frame. The output is finished after the loop, and the warnings follow it.
void add_crossing(CLI::App& app, Context& context) {
  auto options = std::make_shared<CrossingOptions>();
  CLI::App* sub = add_subcommand(
      app, context, "crossing",
      {"輻射点→第１・第２観測地の写野の角度と交差角 (モード 21)。列: time, equinox, ra_deg, "
       "dec_deg, 輻射点の az_from_east_deg, az_from_north_deg, el_deg, radiant_to_field1_deg, "
       "radiant_to_field2_deg, crossing_angle_deg (度)",
       "Angles from the radiant to the two stations' fields and their crossing angle (mode "
       "21). Columns: time, equinox, ra_deg, dec_deg, the radiant's az_from_east_deg, "
       "az_from_north_deg, el_deg, radiant_to_field1_deg, radiant_to_field2_deg, "
       "crossing_angle_deg (degrees)"});
  add(*sub, context, OptionName::site, options->site, true);
  add(*sub, context, OptionName::equinox, options->equinox);
  add_place_options(*sub, context, options->place);
  add(*sub, context, OptionName::station1, options->station1, true);
  add(*sub, context, OptionName::station2, options->station2, true);
  add_instant_options(*sub, context, options->times);
  add_output_options(*sub, context, options->output);
  sub->callback([options, &context] { context.status = run_crossing(*options, context); });
}

int run_crossing(const CrossingOptions& options, Context& context) {
  using bunlib::RAD;
  const command_line::SiteValue site_value = command_line::read_site(options.site);
  const observing::Site site{site_value.typed_longitude_deg, site_value.latitude_deg};
  // One request serves all instants: the equinox and the stations are set once, and only the
  // radiant is replaced in the loop.
  observing::CrossingRequest request;
  request.equinox = command_line::read_equinox(options.equinox);
  const command_line::DirectionValue s1 =
      command_line::read_direction(OptionName::station1, options.station1);
  const command_line::DirectionValue s2 =
      command_line::read_direction(OptionName::station2, options.station2);
  request.station1 = {s1.az_deg, s1.el_deg};
  request.station2 = {s2.az_deg, s2.el_deg};
  // Only instant options are registered for this subcommand, so the loop below goes over
  // times.instants and no series is looked at.
  const Times times = read_times(options.times, true, false);
  Output output(context, options.output);
  ResultTable table({"time", "equinox", "ra_deg", "dec_deg", "az_from_east_deg",
                     "az_from_north_deg", "el_deg", "radiant_to_field1_deg",
                     "radiant_to_field2_deg", "crossing_angle_deg"});
  Warnings warnings({"輻射点", "the radiant"});

  for (const command_line::JstInstant& at : times.instants) {
    warnings.date(at.date.year);
    // The place is read inside the loop because read_place also takes the instant, so the radiant
    // must not be carried over from the previous one.
    const command_line::PlaceValue radiant = read_place(options.place, request.equinox, at, warnings);
    request.radiant = {radiant.ra_deg, radiant.dec_deg};
    const std::string time = time_text(at.date, at.clock.hour, at.clock.minute, at.clock.second);
    const observing::Frame frame =
        answer(observing::make_frame(site, jst_date(at.date), jst_clock(at.clock)));
    const CrossingAngles angles = answer(observing::crossing_at(frame, request));
    // The crossing angles do not include the radiant's own position in the sky; it is computed
    // separately, from the same frame, for the table and the warning.
    const Horizontal h = observing::horizontal_from_mean(frame, request.equinox, request.radiant);
    reports::write_crossing_record(output.records(), angles);
    // The angles are in radians and the headings promise degrees, hence the division by RAD: π/2
    // becomes 90. The record above receives them undivided. The azimuth and elevation in h are
    // already in degrees.
    table.add_row({time, request.equinox, radiant.ra_deg, radiant.dec_deg, h.azimuth,
                   observing::azimuth_from_north(h.azimuth), h.elevation, angles.to_first / RAD,
                   angles.to_second / RAD, angles.crossing / RAD});
    warnings.at(time, frame, h.elevation);
  }
  // Finishing comes first, so if it throws, the warnings are not written and the error stands
  // alone.
  output.finish(&table);
  warnings.write(context);
  return 0;
}

}  // namespace qtv::cli
