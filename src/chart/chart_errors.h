// SPDX-License-Identifier: GPL-3.0-or-later
// qtv-chart's faults of files in both languages: a fault it words itself
// (FileFault), and the words for the faults the readers below it raise
// (records::RunError: an overlay, trajectory or picture that cannot be read
// or written), which word them in English only.
#pragma once

#include <exception>
#include <stdexcept>

#include "command_line/values.h"

namespace chart {

// A file that does not give what the picture needs: exit status 1.
class FileFault : public std::runtime_error {
 public:
  explicit FileFault(command_line::Message message)
      : std::runtime_error(message.en), message_(std::move(message)) {}
  const command_line::Message& message() const { return message_; }

 private:
  command_line::Message message_;
};

// The words of a fault that ends a run: a FileFault's own, a RunError's
// kind and particulars in Japanese, the known English reports of the
// readers and writers turned into Japanese (the particulars they quote kept
// as they are), and any other as it is worded.
command_line::Message fault_message(const std::exception& error);

}  // namespace chart
