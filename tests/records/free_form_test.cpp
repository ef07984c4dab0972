#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>

#include "records/run_error.h"
#include "records/units.h"

namespace {

using records::InputUnit;
using records::RunError;

constexpr double kUnset = -999.0;  // what every variable holds before the read

TEST(FreeFormReals, SeparatorsSlashNullsAndRepeats) {
  struct Case {
    const char* typed;
    int n;                           // variables requested
    std::array<double, 3> expected;  // kUnset: left unchanged
    const char* next_record;         // the record that a further read gets
  };
  const Case cases[] = {
      {"140 35\nnext\n", 2, {140, 35, kUnset}, "next"},
      {"140,35\nnext\n", 2, {140, 35, kUnset}, "next"},
      {"140 , 35\nnext\n", 2, {140, 35, kUnset}, "next"},
      {"140\t35\nnext\n", 2, {140, 35, kUnset}, "next"},
      {"  140.5   -35.25  \nnext\n", 2, {140.5, -35.25, kUnset}, "next"},
      {"1.5e2 1d1 1-1\nnext\n", 3, {150, 10, 0.1}, "next"},
      // The read goes on over further lines; empty lines are skipped.
      {"140\n\n35\nnext\n", 2, {140, 35, kUnset}, "next"},
      {"\n\n336 -2\nnext\n", 2, {336, -2, kUnset}, "next"},
      // What follows the last value on its line is dropped.
      {"1 2 3 4 5\nnext\n", 2, {1, 2, kUnset}, "next"},
      {"1 2 junk\nnext\n", 2, {1, 2, kUnset}, "next"},
      // A slash ends the read; the rest keep their values.
      {"/\nnext\n", 2, {kUnset, kUnset, kUnset}, "next"},
      {"140 /\nnext\n", 2, {140, kUnset, kUnset}, "next"},
      {"140/ 35\nnext\n", 2, {140, kUnset, kUnset}, "next"},
      {"140\n/\nnext\n", 2, {140, kUnset, kUnset}, "next"},
      // Null values: an empty value between commas, or a leading comma.
      {"1,,3\nnext\n", 3, {1, kUnset, 3}, "next"},
      {"1, ,3\nnext\n", 3, {1, kUnset, 3}, "next"},
      {",5\nnext\n", 2, {kUnset, 5, kUnset}, "next"},
      {"1,\n,3\nnext\n", 3, {1, kUnset, 3}, "next"},
      {"1 ,\n2\nnext\n", 2, {1, 2, kUnset}, "next"},
      {",,\nnext\n", 2, {kUnset, kUnset, kUnset}, "next"},
      // r*v repeats a value; r* repeats a null.
      {"3*7\nnext\n", 3, {7, 7, 7}, "next"},
      {"2*7 8\nnext\n", 3, {7, 7, 8}, "next"},
      {"5*1.5\nnext\n", 2, {1.5, 1.5, kUnset}, "next"},
      {"2* 9\nnext\n", 3, {kUnset, kUnset, 9}, "next"},
      // CR LF line ends.
      {"140 35\r\nnext\r\n", 2, {140, 35, kUnset}, "next"},
  };
  for (const auto& c : cases) {
    std::istringstream stream(c.typed);
    InputUnit in(stream, "the console");
    std::array<double, 3> values{kUnset, kUnset, kUnset};
    std::array<double*, 3> variables{&values[0], &values[1], &values[2]};
    records::read_free_reals(in, std::span<double* const>(variables.data(), c.n), "the site");
    EXPECT_EQ(values, c.expected) << "\"" << c.typed << "\"";
    EXPECT_EQ(in.next_record(), c.next_record) << "\"" << c.typed << "\"";
  }
}

TEST(FreeFormInteger, ValuesNullsAndErrors) {
  struct Case {
    const char* typed;
    std::int32_t expected;  // -1: left unchanged
  };
  const Case cases[] = {
      {"2\n", 2},  {"  1 7\n", 1}, {"\n0\n", 0}, {"/\n", -1},
      {",\n", -1}, {"+2,\n", 2},   {"3*1\n", 1},
  };
  for (const auto& c : cases) {
    std::istringstream stream(c.typed);
    InputUnit in(stream, "the console");
    std::int32_t value = -1;
    records::read_free_integer(in, value, "the number of decimals");
    EXPECT_EQ(value, c.expected) << "\"" << c.typed << "\"";
  }
}

TEST(FreeForm, ConversionErrorsAndEndOfInputAreRunErrors) {
  struct Case {
    const char* typed;
    bool integer;  // read one integer instead of two reals
  };
  const Case cases[] = {
      {"1.5\n", true},  // an integer read rejects a decimal point
      {"1e2\n", true},      {"two\n", true},     {"", true},  // end of input
      {"\n\n", true},       {"abc 35\n", false}, {"140 3S\n", false}, {"140:30 35\n", false},
      {"140\n", false},                        // the second value never comes
      {"", false},          {"x*5\n", false},  // not a repeat count
      {"0*5 1 2\n", false}, {"-2*5\n", false},   {"2*abc\n", false},
  };
  for (const auto& c : cases) {
    std::istringstream stream(c.typed);
    InputUnit in(stream, "the console");
    try {
      if (c.integer) {
        std::int32_t value = 0;
        records::read_free_integer(in, value, "the number of decimals");
      } else {
        double a = 0, b = 0;
        double* variables[] = {&a, &b};
        records::read_free_reals(in, variables, "the site");
      }
      ADD_FAILURE() << "no RunError for \"" << c.typed << "\"";
    } catch (const RunError& e) {
      // The report names what was being read.
      const std::string what = c.integer ? "the number of decimals" : "the site";
      EXPECT_NE(std::string(e.what()).find(what), std::string::npos) << e.what();
    }
  }
}

}  // namespace
