#include "qtv/modes/conversion.h"

#include "qtv/modes/sky.h"
#include "qtv/modes/table_headers.h"
#include "qtv/texts.h"

namespace qtv {
namespace {

Horizontal typed_place_now(const DialogueState& s) {
  return horizontal_now(s, {s.right_ascension, s.declination});
}

bunlib::RaDec typed_direction_now(const DialogueState& s) {
  return mean_place_now(s, {s.azimuth, s.elevation});
}

// One row of a mode 2 or mode 12 table: I2 I3 "  :" and the two values,
// F7.0 F6.0 for decimals 0, F7.1 F6.1 for 1, F8.2 F7.2 for any other value.
void write_table_row(Session& session, const SeriesSample& sample, double first, double second) {
  auto row = session.file().record();
  row.i(2, sample.hour).i(3, sample.minute).text("  :");
  switch (session.state.decimals) {
    case 0:
      row.f(7, 0, first).f(6, 0, second);
      break;
    case 1:
      row.f(7, 1, first).f(6, 1, second);
      break;
    default:
      row.f(8, 2, first).f(7, 2, second);
      break;
  }
  row.end();
}

class HorizontalOnConsole : public ModeRun {
 public:
  void at_time(Session& session) override {
    const Horizontal h = typed_place_now(session.state);
    session.out.record()
        .text(texts::kHorizontalResult)
        .f(8, 3, h.azimuth)
        .f(8, 3, h.elevation)
        .end();
  }
};

class HorizontalTable : public ModeRun {
 public:
  void write_headers(Session& session) override { write_place_table_headers(session); }
  void write_sample(Session& session, const SeriesSample& sample) override {
    const Horizontal h = typed_place_now(session.state);
    write_table_row(session, sample, h.azimuth, h.elevation);
  }
};

class MeanPlaceOnConsole : public ModeRun {
 public:
  void at_time(Session& session) override {
    const bunlib::RaDec p = typed_direction_now(session.state);
    session.out.record()
        .text(texts::kEquatorialResultLeft)
        .f(6, 1, session.state.equinox)
        .text(texts::kEquatorialResultRight)
        .f(8, 3, p.ra)
        .f(8, 3, p.dec)
        .end();
  }
};

class MeanPlaceTable : public ModeRun {
 public:
  void write_headers(Session& session) override { write_direction_table_headers(session); }
  void write_sample(Session& session, const SeriesSample& sample) override {
    const bunlib::RaDec p = typed_direction_now(session.state);
    write_table_row(session, sample, p.ra, p.dec);
  }
};

}  // namespace

std::unique_ptr<ModeRun> start_horizontal_on_console() {
  return std::make_unique<HorizontalOnConsole>();
}
std::unique_ptr<ModeRun> start_horizontal_table() { return std::make_unique<HorizontalTable>(); }
std::unique_ptr<ModeRun> start_mean_place_on_console() {
  return std::make_unique<MeanPlaceOnConsole>();
}
std::unique_ptr<ModeRun> start_mean_place_table() { return std::make_unique<MeanPlaceTable>(); }

}  // namespace qtv
