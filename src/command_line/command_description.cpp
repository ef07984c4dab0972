// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line/command_description.h"

#include <CLI/CLI.hpp>

namespace command_line {

CommandDescription describe(const CLI::App& app, const std::vector<std::string>& words) {
  CommandDescription command;
  command.words = words;
  command.help = app.get_description();
  for (const CLI::Option* option : app.get_options()) {
    const std::vector<std::string>& longs = option->get_lnames();
    const std::string name = option->get_positional() && longs.empty() ? option->get_name()
                             : longs.empty()                           ? option->get_name()
                                                                       : longs.front();
    if (name == "help" || name == "lang" || name == "version") continue;
    OptionDescription o;
    o.name = name;
    for (const std::string& s : option->get_snames()) o.flags.push_back("-" + s);
    for (const std::string& l : longs) o.flags.push_back("--" + l);
    o.values = option->get_type_name();
    o.is_flag = option->get_items_expected_max() == 0 || option->get_type_size() == 0;
    o.min_values = o.is_flag ? 0 : option->get_items_expected_min();
    const int max = option->get_items_expected_max();
    o.max_values = o.is_flag ? 0 : max > 1000 ? -1 : max;
    o.repeatable = option->get_multi_option_policy() == CLI::MultiOptionPolicy::TakeAll &&
                   option->get_items_expected_max() <= 1000;
    o.required = option->get_required();
    o.default_value = option->get_default_str();
    o.help = option->get_description();
    command.options.push_back(std::move(o));
  }
  for (const CLI::App* sub : app.get_subcommands({})) {
    std::vector<std::string> sub_words = words;
    sub_words.push_back(sub->get_name());
    command.subcommands.push_back(describe(*sub, sub_words));
  }
  return command;
}

}  // namespace command_line
