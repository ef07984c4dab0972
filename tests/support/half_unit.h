// SPDX-License-Identifier: GPL-3.0-or-later
// Tolerance of a value quoted to a number of decimals.
#pragma once

#include <cmath>

namespace qtv_test {

// Half a unit in the last of `decimals` decimals: a value quoted to that
// many decimals must lie within this of the computed one.
inline double half_unit(int decimals) { return 0.5 * std::pow(10.0, -decimals) + 1e-12; }

}  // namespace qtv_test
