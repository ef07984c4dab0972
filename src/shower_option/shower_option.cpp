// SPDX-License-Identifier: GPL-3.0-or-later
#include "shower_option/shower_option.h"

#include <cstdio>

#include "base/civil_time.h"
#include "command_line/option_table.h"
#include "sky/sky_of_date.h"
#include "sky/sun_place.h"

namespace command_line {

const qtv::observing::Shower& read_shower(const std::vector<std::string>& raw) {
  const std::string& key = raw.empty() ? std::string() : raw[0];
  const qtv::observing::Shower* s = qtv::observing::find_shower(key);
  if (s == nullptr) {
    throw UsageError({"--shower: 流星群 \"" + key + "\" は一覧にありません (qtv showers で一覧)",
                      "--shower: no shower \"" + key + "\" in the list (qtv showers lists them)"});
  }
  return *s;
}

CalendarDate night_of(const JstInstant& instant) {
  return instant.clock.hour < 12 ? add_days(instant.date, -1) : instant.date;
}

std::optional<RadiantChoice> read_radiant(const std::vector<std::string>& radec,
                                          const std::vector<std::string>& shower,
                                          const CalendarDate& night, bool required,
                                          double equinox) {
  if (!radec.empty() && !shower.empty()) {
    throw UsageError({"--radec と --shower はどちらか一方だけにしてください",
                      "give --radec or --shower, not both"});
  }
  if (!shower.empty()) {
    const qtv::observing::Shower& s = read_shower(shower);
    if (equinox != 2000.0) {
      throw UsageError({"--shower の放射点は 2000.0 年分点です: --equinox 1950 とは使えません",
                        "--shower gives J2000.0 radiants: not with --equinox 1950"});
    }
    // The night's midnight JST, 24 h JST of its evening's date.
    const double jd = qtv::base::utc_julian_date_of_jst(night.year, night.month, night.day, 24.0);
    const qtv::observing::Radiant r =
        qtv::observing::radiant_at(s, qtv::observing::sun_longitude_j2000_deg(jd));
    return RadiantChoice{r.ra_deg, r.dec_deg, &s,
                         qtv::observing::night_in_activity_period(s, jd), night};
  }
  if (!radec.empty()) {
    const PlaceValue p = read_radec(radec);
    return RadiantChoice{p.ra_deg, p.dec_deg, nullptr, true, night};
  }
  if (required) {
    throw UsageError({"--radec か --shower が必要です", "--radec or --shower is required"});
  }
  return std::nullopt;
}

Message out_of_period_warning(const qtv::observing::Shower& s, const CalendarDate& night) {
  char date[48], from[32], to[32];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", night.year, night.month, night.day);
  std::snprintf(from, sizeof from, "%02d-%02d", s.active_from.month, s.active_from.day);
  std::snprintf(to, sizeof to, "%02d-%02d", s.active_to.month, s.active_to.day);
  return {"警告: " + std::string(date) + " の夜は" + s.names_ja.front() + " (" + s.code +
              ") の活動期間 (" + from + "〜" + to +
              ") の外です: 放射点は移動を期間の端で止めた参考値です",
          "warning: the night of " + std::string(date) + " is outside the activity period of the " +
              s.name + " (" + s.code + ", " + from + " to " + to +
              "): the radiant is for reference, its drift held at the period's end"};
}

std::optional<Message> out_of_period_warning(const RadiantChoice& choice) {
  if (choice.shower == nullptr || choice.in_activity_period) return std::nullopt;
  return out_of_period_warning(*choice.shower, choice.night);
}

}  // namespace command_line
