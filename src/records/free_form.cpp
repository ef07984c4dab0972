// Free-form (list-directed) reads of the console dialogue.
#include <optional>
#include <string>
#include <vector>

#include "records/fields_in.h"
#include "records/run_error.h"
#include "records/units.h"

namespace records {
namespace {

bool is_separator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '/'; }

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The texts given for up to n variables, in order; an empty optional leaves
// its variable unchanged. Fewer than n when a slash ends the read.
std::vector<std::optional<std::string>> read_free_items(InputUnit& in, std::size_t n,
                                                        std::string_view what) {
  std::vector<std::optional<std::string>> items;
  bool at_start = true;        // a comma here is an empty value
  bool comma_pending = false;  // the separator after the last value had its comma
  while (items.size() < n) {
    auto record = in.next_number_record();
    if (!record) throw RunError("end of input while reading " + std::string(what));
    const std::string_view line = *record;
    std::size_t i = 0;
    while (i < line.size() && items.size() < n) {
      const char c = line[i];
      if (c == ' ' || c == '\t') {
        ++i;
      } else if (c == ',') {
        if (at_start || comma_pending) items.emplace_back();
        comma_pending = true;
        at_start = false;
        ++i;
      } else if (c == '/') {
        return items;
      } else {
        std::size_t j = i;
        while (j < line.size() && !is_separator(line[j])) ++j;
        const std::string_view token = line.substr(i, j - i);
        i = j;
        at_start = false;
        comma_pending = false;
        const auto star = token.find('*');
        if (star == std::string_view::npos) {
          items.emplace_back(std::string(token));
          continue;
        }
        const auto repeat = read_integer_field(token.substr(0, star));
        if (star == 0 || !repeat || *repeat <= 0) {
          throw RunError(quoted(token) + " is not a valid repeat (reading " + std::string(what) +
                         ")");
        }
        const std::string_view value = token.substr(star + 1);
        for (std::int32_t k = 0; k < *repeat && items.size() < n; ++k) {
          if (value.empty()) {
            items.emplace_back();
          } else {
            items.emplace_back(std::string(value));
          }
        }
      }
    }
  }
  return items;
}

}  // namespace

void read_free_reals(InputUnit& in, std::span<double* const> variables, std::string_view what) {
  const auto items = read_free_items(in, variables.size(), what);
  for (std::size_t k = 0; k < items.size(); ++k) {
    if (!items[k]) continue;
    const auto value = read_real_field(*items[k], 0);
    if (!value) {
      throw RunError(quoted(*items[k]) + " is not a number (reading " + std::string(what) + ")");
    }
    *variables[k] = *value;
  }
}

void read_free_integer(InputUnit& in, std::int32_t& variable, std::string_view what) {
  const auto items = read_free_items(in, 1, what);
  if (items.empty() || !items[0]) return;
  const auto value = read_integer_field(*items[0]);
  if (!value) {
    throw RunError(quoted(*items[0]) + " is not a whole number (reading " + std::string(what) +
                   ")");
  }
  variable = *value;
}

}  // namespace records
