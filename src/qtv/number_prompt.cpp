#include "qtv/number_prompt.h"

#include <string>

#include "qtv/texts.h"

namespace qtv {

NumberLine ask_number_line(records::InputUnit& in, records::OutputUnit& out,
                           std::string_view prompt, std::string_view what) {
  while (true) {
    out.record().text(prompt).open();
    const std::string line = in.read_number_text(80, what);
    NumberLine parsed = parse_number_line(line, 80);
    if (!parsed.unreadable) return parsed;
    // The reply ended the prompt's line on a terminal; a piped reply did
    // not, so the notice starts a line of its own, as the error report does.
    if (out.line_open()) out.write_bytes("\r\n");
    // The token is shown as the console sent it (its bytes are already in
    // the console's encoding).
    out.record()
        .text(texts::kUnreadableLeft)
        .bytes(*parsed.unreadable)
        .text(texts::kUnreadableRight)
        .end();
  }
}

}  // namespace qtv
