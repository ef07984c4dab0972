#include "qtv/modes/table_headers.h"

#include "qtv/texts.h"

namespace qtv {
namespace {

// The header shows two decimals only for `decimals` above 1; the rows
// choose their own layout by 0, 1 or any other value. So `decimals` -1 (or
// any value below 0) puts this one-decimal header above two-decimal rows,
// and 0 puts it above rows without decimals. That pairing is part of the
// file format that existing tables and their readers follow: it is
// deliberate, not a slip to be "fixed".
bool two_decimal_header(const DialogueState& s) { return s.decimals > 1; }

// `place_typed`: mode 2 shows the place typed (the first value as wide as
// a latitude), modes 12 and 19 the direction typed (the azimuth as wide as
// a longitude).
void write_table_headers(Session& session, bool place_typed) {
  const DialogueState& s = session.state;
  records::OutputUnit& file = session.file();
  const bool two_decimals = two_decimal_header(s);
  const int lon_w = two_decimals ? 7 : 6;
  const int lat_w = two_decimals ? 6 : 5;
  const int d = two_decimals ? 2 : 1;
  const double first = place_typed ? s.right_ascension : s.azimuth;
  const double second = place_typed ? s.declination : s.elevation;
  const int first_w = place_typed ? lat_w : lon_w;
  file.record()
      .slash()
      .text(texts::kSeriesHeadLeft)
      .f(lon_w, d, s.site.longitude)
      .text(",")
      .f(lat_w, d, s.site.latitude)
      .text(") (")
      .f(first_w, d, first)
      .text(",")
      .f(lat_w, d, second)
      .text(") (")
      .i(4, s.year_int)
      .i(3, s.month_int)
      .i(3, s.day_int)
      .text(")")
      .end();
  if (place_typed) {
    file.line({two_decimals ? texts::kHorizontalColumns2 : texts::kHorizontalColumns1});
  } else {
    file.record()
        .text(two_decimals ? texts::kEquatorialColumns2 : texts::kEquatorialColumns1)
        .f(6, 1, s.equinox)
        .text(")")
        .end();
  }
}

}  // namespace

void write_place_table_headers(Session& session) { write_table_headers(session, true); }

void write_direction_table_headers(Session& session) { write_table_headers(session, false); }

}  // namespace qtv
