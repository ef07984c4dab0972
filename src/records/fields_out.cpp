#include "records/fields_out.h"

#include <charconv>
#include <cmath>
#include <string>

namespace records {
namespace {

// Digits of |x| rounded to d decimals, ties away from zero, as
// "<integer digits>.<d digits>" (the integer part "0" when it is zero).
//
// A tie needs |x| * 10^d to end in exactly .5; for a binary double that can
// only happen when |x| * 2^(d+1) is a whole number, and then d + 1 decimals
// show |x| exactly, so the tie can be settled on those digits. Any other
// value is rounded correctly by to_chars with d decimals (no tie to break).
std::string rounded_magnitude(double magnitude, int d) {
  char buffer[400];
  const bool tie_possible =
      std::ldexp(magnitude, d + 1) == std::floor(std::ldexp(magnitude, d + 1));
  if (!tie_possible) {
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, d);
    std::string text(buffer, result.ptr);
    if (d == 0) text += '.';
    return text;
  }
  auto result =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, d + 1);
  std::string exact(buffer, result.ptr);  // "<int>.<d+1 digits>"
  const char last = exact.back();
  exact.pop_back();  // now "<int>.<d digits>"
  if (last >= '5') {
    // Add one unit in the last place, carrying leftwards over the point.
    int pos = static_cast<int>(exact.size()) - 1;
    for (; pos >= 0; --pos) {
      if (exact[pos] == '.') continue;
      if (exact[pos] == '9') {
        exact[pos] = '0';
      } else {
        ++exact[pos];
        break;
      }
    }
    if (pos < 0) exact.insert(exact.begin(), '1');
  }
  return exact;
}

}  // namespace

std::string format_f(double x, int w, int d) {
  // Far beyond any field the program writes: asterisks without formatting.
  if (std::fabs(x) >= 1e30) return std::string(static_cast<std::size_t>(w), '*');
  std::string text = rounded_magnitude(std::fabs(x), d);
  if (x < 0.0) text.insert(text.begin(), '-');
  if (static_cast<int>(text.size()) > w) {
    // Drop the leading zero of a magnitude below 1: "0.50" -> ".50".
    const std::size_t zero = (text[0] == '-') ? 1 : 0;
    if (text.size() > zero + 1 && text[zero] == '0' && text[zero + 1] == '.') {
      text.erase(zero, 1);
    }
  }
  if (static_cast<int>(text.size()) > w) return std::string(static_cast<std::size_t>(w), '*');
  return std::string(static_cast<std::size_t>(w) - text.size(), ' ') + text;
}

std::string format_i(std::int64_t value, int w) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) > w) return std::string(static_cast<std::size_t>(w), '*');
  return std::string(static_cast<std::size_t>(w) - text.size(), ' ') + text;
}

std::string format_a(std::string_view text, int w) {
  const auto width = static_cast<std::size_t>(w);
  if (text.size() >= width) return std::string(text.substr(0, width));
  return std::string(width - text.size(), ' ') + std::string(text);
}

}  // namespace records
