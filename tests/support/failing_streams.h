// SPDX-License-Identifier: GPL-3.0-or-later
// Stream buffers that fail as devices do, for tests of read and write faults.
#pragma once

#include <ios>
#include <streambuf>
#include <string>

namespace qtv_test {

// Gives `text`, then fails as a device does on a read error.
class ReadErrorAfter : public std::streambuf {
 public:
  explicit ReadErrorAfter(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  int_type underflow() override { throw std::ios_base::failure("read error"); }

 private:
  std::string text_;
};

}  // namespace qtv_test
