// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtv/cli/shower_option.h"

#include "command_line/option_table.h"
#include "qtv/observing/sky_of_date.h"
#include "qtv/observing/sun_place.h"

namespace qtv::cli {

// Turns the raw values of --radec and --shower into one J2000 radiant. read_radiant settles which
// option counts: both together are an error, a shower is looked up by read_shower and its radiant
// worked out for the date, typed coordinates go through read_radec, and neither gives an error or
// no value.
const observing::Shower& read_shower(const std::vector<std::string>& raw) {
  const std::string& key = raw.empty() ? std::string() : raw[0];
  const observing::Shower* s = observing::find_shower(key);
  if (s == nullptr) {
    throw command_line::UsageError(
        {"--shower: 流星群 \"" + key + "\" は一覧にありません (qtv showers で一覧)",
         "--shower: no shower \"" + key + "\" in the list (qtv showers lists them)"});
  }
  return *s;
}

std::optional<RadiantChoice> read_radiant(const std::vector<std::string>& radec,
                                          const std::vector<std::string>& shower,
                                          const command_line::CalendarDate& date, bool required) {
  if (!radec.empty() && !shower.empty()) {
    throw command_line::UsageError({"--radec と --shower はどちらか一方だけにしてください",
                                    "give --radec or --shower, not both"});
  }
  if (!shower.empty()) {
    const observing::Shower& s = read_shower(shower);
    // The radiant at the date's midnight JST (15 h UTC).
    const double jd = observing::julian_date(date.year, date.month, date.day, 15.0);
    // 15 h UTC plus 9 h is 24 h JST, so jd is the midnight that ends the date: for 14 December,
    // 00:00 JST on the 15th. The Sun's longitude at that moment fixes the drifted radiant.
    const observing::Radiant r = observing::radiant_at(s, observing::sun_longitude_j2000_deg(jd));
    // The choice keeps the address of the entry find_shower returned, not a copy, so it must not
    // outlive that entry.
    return RadiantChoice{r.ra_deg, r.dec_deg, &s};
  }
  if (!radec.empty()) {
    const command_line::PlaceValue p = command_line::read_radec(radec);
    return RadiantChoice{p.ra_deg, p.dec_deg, nullptr};
  }
  if (required) {
    throw command_line::UsageError(
        {"--radec か --shower が必要です", "--radec or --shower is required"});
  }
  return std::nullopt;
}

}  // namespace qtv::cli
