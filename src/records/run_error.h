// RunError: the one way a run ends early.
//
// Thrown by every read, write and check that cannot go on (a value that
// does not convert, an end of input where input is required, a file that
// cannot be opened or written, a value that is not finite). It carries the
// report text, which names the fault; run_program catches it once, writes
// the report on the console and ends the run with a non-zero status.
#pragma once

#include <stdexcept>
#include <string>

namespace records {

class RunError : public std::runtime_error {
 public:
  explicit RunError(const std::string& report) : std::runtime_error(report) {}
};

}  // namespace records
