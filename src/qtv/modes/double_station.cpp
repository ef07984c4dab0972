#include "qtv/modes/double_station.h"

#include "records/run_error.h"

namespace qtv {

void show_mode21_result(Session&) { throw records::RunError("mode 21 is not available yet"); }

void show_mode22_grid(Session&) { throw records::RunError("mode 22 is not available yet"); }

}  // namespace qtv
