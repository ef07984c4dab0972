// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line/option_table.h"

#include <optional>
#include <regex>

#include "base/place.h"

namespace command_line {
namespace {

// One row per option: names, value names, how many values, help texts.
const OptionForm kOptionForms[] = {
    {OptionName::site,
     "--site",
     "LON LAT",
     2,
     2,
     false,
     {"観測地: 東経 北緯 (度)", "Site: east longitude, north latitude (degrees)"}},
    {OptionName::equinox,
     "--equinox",
     "2000|1950",
     1,
     1,
     false,
     {"赤経赤緯の分点 (既定 2000)", "Equinox of the mean places (default 2000)"}},
    {OptionName::radec,
     "--radec",
     "RA DEC",
     2,
     2,
     false,
     {"平均位置: 赤経 (度、7h28m、7:28:00) 赤緯 (度、+38:47:30、+38°47'30\")",
      "Mean place: right ascension (degrees, 7h28m or 7:28:00), declination (degrees, "
      "+38:47:30 or +38°47'30\")"}},
    {OptionName::azel,
     "--azel",
     "AZ EL",
     2,
     2,
     false,
     {"方向: 方位角 (東から北回り、度) 仰角 (度)",
      "Direction: azimuth (from east toward north, degrees), elevation (degrees)"}},
    {OptionName::station1,
     "--station1",
     "AZ EL",
     2,
     2,
     false,
     {"第１観測地の写野中心: 方位角 (東から北回り) 仰角",
      "Station 1's field centre: azimuth (from east toward north), elevation"}},
    {OptionName::station2,
     "--station2",
     "AZ EL",
     2,
     2,
     false,
     {"第２観測地の写野中心: 方位角 (東から北回り) 仰角",
      "Station 2's field centre: azimuth (from east toward north), elevation"}},
    {OptionName::offset,
     "--offset",
     "EAST_KM NORTH_KM",
     2,
     2,
     false,
     {"第１観測地から見た第２観測地: 東 km 北 km", "Station 2 from station 1: km east, km north"}},
    {OptionName::height,
     "--height",
     "KM",
     1,
     1,
     false,
     {"発光点と消滅点の中間高度 km", "Height midway between the meteor's beginning and end, km"}},
    {OptionName::target,
     "--target",
     "LON LAT HEIGHT_KM",
     3,
     3,
     false,
     {"目標点: 東経 北緯 (度) 高度 km", "Target point: east longitude, north latitude, height km"}},
    {OptionName::at,
     "--at",
     "TIME",
     1,
     1,
     true,
     {"時刻 2026-12-14T02:00[:SS][+09:00|Z] (JST、繰り返し可)",
      "Instant 2026-12-14T02:00[:SS][+09:00|Z] (JST unless an offset is given; repeatable)"}},
    {OptionName::date,
     "--date",
     "YYYY-MM-DD",
     1,
     3,
     false,
     {"JST の日付 (系列)", "JST date of the series"}},
    {OptionName::hours,
     "--hours",
     "H1 H2",
     2,
     2,
     false,
     {"系列の時間範囲 (JST、24 以上は翌朝)",
      "Hours of the series, JST (24 and more run on into the next morning)"}},
    {OptionName::decimals,
     "--decimals",
     "N",
     1,
     1,
     false,
     {"表の小数点以下桁数 0|1|2 (既定 2)", "Decimals of the table: 0, 1 or 2 (default 2)"}},
    {OptionName::format,
     "--format",
     "records|csv|json",
     1,
     1,
     false,
     {"出力形式 (既定 records)", "Output format (default records)"}},
    {OptionName::output,
     "-o,--output",
     "FILE",
     1,
     1,
     false,
     {"標準出力の代わりに書くファイル", "File to write instead of standard output"}},
    {OptionName::lang,
     "--lang",
     "ja|en",
     1,
     1,
     false,
     {"メッセージの言語 (既定 ja)", "Language of messages (default ja)"}},
    {OptionName::shower,
     "--shower",
     "CODE|NAME",
     1,
     1,
     false,
     {"流星群: IAU の略号 (GEM) か名前 (Geminids, ふたご座流星群)。--radec の代わりに、その夜 "
      "(正午から翌正午、JST) の真夜中の輻射点 (2000.0 年分点) を使う",
      "Meteor shower: IAU code (GEM) or name (Geminids, ふたご座流星群), in place of --radec: "
      "its J2000.0 radiant at midnight of the night (noon to noon JST)"}},
    {OptionName::lm,
     "--lm",
     "MAG",
     1,
     1,
     false,
     {"最微光星等級 (既定 6.5)", "Limiting magnitude (default 6.5)"}},
};

const Message kLongitude{"経度", "the longitude"};
const Message kLatitude{"緯度", "the latitude"};
const Message kHeightM{"標高 m", "the height in metres"};
const Message kHeightKm{"高度 km", "the height in km"};
const Message kAzimuth{"方位角", "the azimuth"};
const Message kElevation{"仰角", "the elevation"};
const Message kKm{"距離 km", "a distance in km"};
const Message kHour{"時", "an hour"};
const Message kDecimals{"桁数", "a number of decimals"};

// The one-value name shown in messages: "--site".
std::string flag_of(OptionName name) { return option_flag(name); }

}  // namespace

const OptionForm& option_form(OptionName name) {
  for (const OptionForm& form : kOptionForms) {
    if (form.name == name) return form;
  }
  return kOptionForms[0];
}

std::string option_flag(OptionName name) {
  const std::string flags(option_form(name).flags);
  const std::size_t long_name = flags.find("--");
  return flags.substr(long_name, flags.find(',', long_name) - long_name);
}

CLI::Option* add_option(CLI::App& app, OptionName name, std::vector<std::string>& raw,
                        Language language, std::string_view aliases) {
  const OptionForm& form = option_form(name);
  std::string names(form.flags);
  if (!aliases.empty()) names += "," + std::string(aliases);
  CLI::Option* option = app.add_option(names, raw, form.help.in(language));
  option->type_name(std::string(form.values));
  option->expected(form.min_values, form.max_values);
  option->multi_option_policy(form.repeatable ? CLI::MultiOptionPolicy::TakeAll
                                              : CLI::MultiOptionPolicy::Throw);
  // Values may begin with a minus sign ("--offset -30 20"): they are values,
  // not option names, wherever a number is expected.
  option->allow_extra_args(false);
  return option;
}

SiteValue read_site(const std::vector<std::string>& raw, bool takes_height) {
  const std::string flag = flag_of(OptionName::site);
  if (raw.size() > 2 && !takes_height) {
    throw UsageError({flag + " には 東経 北緯 の２つの値が必要です",
                      flag + " wants two values here: longitude and latitude"});
  }
  // -180 to 360 as typed, read as its equivalent in (-180, 180]: 200 and
  // -160 are one site (the base's place).
  const double typed = number_within(raw.at(0), flag, -180.0, 360.0, kLongitude);
  SiteValue site{qtv::base::normalised_longitude(typed),
                 number_within(raw.at(1), flag, -90.0, 90.0, kLatitude), 0.0, raw.size() > 2,
                 typed};
  if (site.height_given) site.height_m = number_within(raw[2], flag, -500.0, 9000.0, kHeightM);
  return site;
}

double read_equinox(const std::vector<std::string>& raw) {
  if (raw.empty()) return 2000.0;
  return one_of(raw[0], flag_of(OptionName::equinox), {"2000", "1950"}) == "2000" ? 2000.0 : 1950.0;
}

PlaceValue read_radec(const std::vector<std::string>& raw) {
  const std::string flag = flag_of(OptionName::radec);
  return {right_ascension_deg(raw.at(0), flag), declination_deg(raw.at(1), flag)};
}

DirectionValue read_direction(OptionName name, const std::vector<std::string>& raw) {
  const std::string flag = flag_of(name);
  return {number_within(raw.at(0), flag, -360.0, 360.0, kAzimuth),
          number_within(raw.at(1), flag, -90.0, 90.0, kElevation)};
}

OffsetValue read_offset(const std::vector<std::string>& raw) {
  const std::string flag = flag_of(OptionName::offset);
  return {number_within(raw.at(0), flag, -1000.0, 1000.0, kKm),
          number_within(raw.at(1), flag, -1000.0, 1000.0, kKm)};
}

double read_height(const std::vector<std::string>& raw) {
  const std::string flag = flag_of(OptionName::height);
  const double km = number_within(raw.at(0), flag, 0.0, 1000.0, kHeightKm);
  if (km == 0.0) {
    throw UsageError({flag + " には 0 より大きい高度 km が必要です (「" + raw[0] + "」)",
                      flag + " wants a height above 0 km, not \"" + raw[0] + "\""});
  }
  return km;
}

TargetValue read_target(const std::vector<std::string>& raw) {
  const std::string flag = flag_of(OptionName::target);
  return {number_within(raw.at(0), flag, -180.0, 360.0, kLongitude),
          number_within(raw.at(1), flag, -90.0, 90.0, kLatitude),
          number_within(raw.at(2), flag, -1.0, 100000.0, kHeightKm)};
}

std::vector<JstInstant> read_instants(const std::vector<std::string>& raw) {
  std::vector<JstInstant> instants;
  for (const std::string& text : raw)
    instants.push_back(iso_instant(text, flag_of(OptionName::at)));
  return instants;
}

CalendarDate read_date(const std::vector<std::string>& raw) {
  return calendar_date(raw, flag_of(OptionName::date));
}

HoursValue read_hours(const std::vector<std::string>& raw) {
  const std::string flag = flag_of(OptionName::hours);
  const HoursValue hours{whole_number_within(raw.at(0), flag, 0, 48, kHour),
                         whole_number_within(raw.at(1), flag, 0, 48, kHour)};
  if (hours.last < hours.first) {
    throw UsageError({flag + " には 時１ ≦ 時２ が必要です (「" + raw[0] + " " + raw[1] + "」)",
                      flag + " wants H1 no later than H2, not \"" + raw[0] + " " + raw[1] + "\""});
  }
  return hours;
}

double read_limiting_magnitude(const std::vector<std::string>& raw) {
  if (raw.empty()) return 6.5;
  return number_within(raw[0], flag_of(OptionName::lm), 1.0, 8.0,
                       {"最微光星等級", "a limiting magnitude"});
}

int read_decimals(const std::vector<std::string>& raw) {
  if (raw.empty()) return 2;
  return whole_number_within(raw[0], flag_of(OptionName::decimals), 0, 2, kDecimals);
}

Format read_format(const std::vector<std::string>& raw) {
  if (raw.empty()) return Format::records;
  const std::string f = one_of(raw[0], flag_of(OptionName::format), {"records", "csv", "json"});
  return f == "csv" ? Format::csv : f == "json" ? Format::json : Format::records;
}

Language language_of(const std::vector<std::string>& args) {
  Language language = Language::ja;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--lang=en" ||
        (args[i] == "--lang" && i + 1 < args.size() && args[i + 1] == "en")) {
      language = Language::en;
    } else if (args[i] == "--lang=ja" ||
               (args[i] == "--lang" && i + 1 < args.size() && args[i + 1] == "ja")) {
      language = Language::ja;
    }
  }
  return language;
}

namespace {

// "1.000000" as "1": CLI11 writes a range's ends with six decimals.
std::string plain_number(std::string text) {
  if (text.find('.') == std::string::npos) return text;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// CLI11's own texts of a value refused or an option unknown, in both
// languages; none for a text not known here.
std::optional<Message> value_fault_words(const std::string& what) {
  std::smatch m;
  static const std::regex range(R"(^(\S+): Value (\S+) not in range (\S+) to (\S+)$)");
  if (std::regex_match(what, m, range)) {
    const std::string low = plain_number(m.str(3)), high = plain_number(m.str(4));
    return Message{m.str(1) + " の値 " + m.str(2) + " は " + low + "〜" + high + " にしてください",
                   m.str(1) + ": " + m.str(2) + " is not within " + low + " to " + high};
  }
  static const std::regex convert(R"(^Could not convert: (\S+) = (.*)$)");
  if (std::regex_match(what, m, convert)) {
    return Message{m.str(1) + " の値 «" + m.str(2) + "» が読めません (数を指定してください)",
                   m.str(1) + ": \"" + m.str(2) + "\" does not read as a number"};
  }
  // A choice of words: "--theme: Check dark value in {print->1,screen->0} OR {1,0} FAILED".
  static const std::regex choice(R"(^(\S+): Check (.*) value in \{([^}]*)\}.* FAILED$)");
  if (std::regex_match(what, m, choice)) {
    std::string names;
    static const std::regex name(R"(([^,{}]+)->[^,}]*)");
    const std::string list = m.str(3);
    for (auto it = std::sregex_iterator(list.begin(), list.end(), name); it != std::sregex_iterator();
         ++it) {
      names += (names.empty() ? "" : "|") + (*it).str(1);
    }
    return Message{m.str(1) + " に «" + m.str(2) + "» は使えません (" + names + " のどれか)",
                   m.str(1) + ": \"" + m.str(2) + "\" is not one of " + names};
  }
  static const std::regex unexpected(R"(^The following arguments? (?:was|were) not expected: (.*)$)");
  if (std::regex_match(what, m, unexpected)) {
    return Message{"知らないオプションか余分な引数です: " + m.str(1),
                   "unknown option or extra argument: " + m.str(1)};
  }
  static const std::regex excludes(R"(^(\S+) excludes (\S+)$)");
  if (std::regex_match(what, m, excludes)) {
    return Message{m.str(1) + " と " + m.str(2) + " は一緒に使えません",
                   m.str(1) + " and " + m.str(2) + " cannot be given together"};
  }
  return std::nullopt;
}

}  // namespace

Message parse_error_message(const CLI::ParseError& error) {
  std::string what = error.what();
  for (char& c : what) {
    if (c == '\n') c = ' ';
  }
  while (!what.empty() && what.back() == ' ') what.pop_back();
  static const std::regex option_name(R"(-{1,2}[A-Za-z0-9][A-Za-z0-9-]*)");
  std::smatch m;
  const std::string name = std::regex_search(what, m, option_name) ? m.str() : std::string();
  const std::string kind = error.get_name();
  if (kind == "RequiredError") {
    static const std::regex required(R"(^(\S+) is required$)");
    std::smatch r;
    if (what.starts_with("A subcommand") || !std::regex_match(what, r, required)) {
      return {"サブコマンドが必要です (--help で一覧)", "a subcommand is required (see --help)"};
    }
    return {r.str(1) + " が必要です", r.str(1) + " is required"};
  }
  if (kind == "ArgumentMismatch" && !name.empty()) {
    return {name + " の値の数が違います", name + " has the wrong number of values"};
  }
  if (kind == "ExtrasError") {
    const std::size_t colon = what.find(':');
    const std::string extras = colon == std::string::npos ? what : what.substr(colon + 2);
    return {"余分な引数があります: " + extras, "unexpected arguments: " + extras};
  }
  if (const std::optional<Message> words = value_fault_words(what)) return *words;
  if (kind == "ArgumentMismatch" || kind == "ConversionError" || kind == "ValidationError") {
    return {"値が読めません: " + what, "a value does not read: " + what};
  }
  return {"コマンド行が読めません: " + what, what};
}

std::size_t display_width(std::string_view text) {
  std::size_t width = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    char32_t code = b;
    if (b >= 0xF0) {
      length = 4;
      code = b & 0x07u;
    } else if (b >= 0xE0) {
      length = 3;
      code = b & 0x0Fu;
    } else if (b >= 0xC0) {
      length = 2;
      code = b & 0x1Fu;
    }
    for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
      code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
    }
    // East Asian Wide and Fullwidth: Hangul Jamo, CJK symbols, kana and
    // ideographs, Hangul syllables, compatibility ideographs, vertical and
    // small forms, full-width forms, the supplementary ideographs.
    const bool wide = (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0x303E) ||
                      (code >= 0x3041 && code <= 0xA4CF) || (code >= 0xAC00 && code <= 0xD7A3) ||
                      (code >= 0xF900 && code <= 0xFAFF) || (code >= 0xFE30 && code <= 0xFE4F) ||
                      (code >= 0xFF00 && code <= 0xFF60) || (code >= 0xFFE0 && code <= 0xFFE6) ||
                      (code >= 0x20000 && code <= 0x3FFFD);
    width += wide ? 2 : 1;
    i += length;
  }
  return width;
}

namespace {

// CLI11's help page laid out by display width, so that names with 必須 or
// other full-width words keep the description column, and with every
// heading (option groups, subcommands) through the labels.
class HelpFormatter : public CLI::Formatter {
 public:
  std::string make_group(std::string group, bool is_positional,
                         std::vector<const CLI::Option*> opts) const override {
    return CLI::Formatter::make_group(get_label(group), is_positional, std::move(opts));
  }

  std::string make_option(const CLI::Option* opt, bool is_positional) const override {
    return entry(make_option_name(opt, is_positional) + make_option_opts(opt),
                 make_option_desc(opt));
  }

  std::string make_subcommand(const CLI::App* sub) const override {
    return entry(sub->get_display_name(true), sub->get_description());
  }

  // CLI11 heads each group of subcommands with the group's own name.
  std::string make_subcommands(const CLI::App* app, CLI::AppFormatMode mode) const override {
    std::string text = CLI::Formatter::make_subcommands(app, mode);
    const std::string english = "\nSubcommands:\n";
    const std::string labelled = "\n" + get_label("Subcommands") + ":\n";
    for (std::size_t at = text.find(english); at != std::string::npos;
         at = text.find(english, at + labelled.size())) {
      text.replace(at, english.size(), labelled);
    }
    return text;
  }

 private:
  // "  NAME   description": the description from the column, or on the
  // next line there when the name leaves fewer than two blanks; its own
  // later lines start at the column too.
  std::string entry(const std::string& name, const std::string& description) const {
    const std::size_t column = get_column_width();
    std::string line = "  " + name;
    const std::size_t width = 2 + display_width(name);
    if (description.empty()) return line + "\n";
    const std::string indent(column, ' ');
    if (width + 2 > column) {
      line += "\n" + indent;
    } else {
      line += std::string(column - width, ' ');
    }
    for (const char c : description) {
      line += c;
      if (c == '\n') line += indent;
    }
    return line + "\n";
  }
};

}  // namespace

void set_help_labels(CLI::App& app, Language language) {
  auto formatter = std::make_shared<HelpFormatter>();
  app.formatter(formatter);
  if (language == Language::en) return;
  formatter->label("Usage", "使い方");
  formatter->label("OPTIONS", "オプション");
  formatter->label("Options", "オプション");
  formatter->label("SUBCOMMAND", "サブコマンド");
  formatter->label("SUBCOMMANDS", "サブコマンド");
  formatter->label("Subcommands", "サブコマンド");
  formatter->label("Positionals", "引数");
  formatter->label("REQUIRED", "必須");
  formatter->label("Excludes", "併用不可");
  formatter->label("Needs", "必要");
  formatter->label("Env", "環境変数");
}

}  // namespace command_line
