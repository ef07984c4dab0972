#include "qtv/sidereal.h"

#include <cmath>
#include <cstdint>

namespace qtv {

namespace {

// Truncation toward zero into a 32-bit integer; values beyond the range
// saturate and NaN gives 0, where a plain conversion would be undefined.
std::int32_t trunc_to_int32(double x) {
  if (std::isnan(x)) {
    return 0;
  }
  if (x >= 2147483648.0) {
    return INT32_MAX;
  }
  if (x <= -2147483649.0) {
    return INT32_MIN;
  }
  return static_cast<std::int32_t>(x);
}

}  // namespace

double day_count(double year, double month, double day) {
  const std::int32_t month_int = trunc_to_int32(month + 0.5);
  double yy = year - 1900.0;
  double m = month;
  if (month_int <= 2) {
    yy = yy - 1.0;
    m = m + 12.0;
  }
  double s = 365.0 * yy + 30.0 * m + day - 33.5;
  s = s + std::trunc((1.0 + m) * 0.6 + 1.0e-6);
  return s + std::trunc(yy * 0.25 + 1.0e-6);
}

double sidereal_time_at_0h_ut(double days) {
  const double T = days / 36525.0;
  const double g = 6.6460655555555554 + T * 8640184.542 / 3600.0 + T * T * 0.0929 / 3600.0;
  return g - std::trunc(g / 24.0) * 24.0;
}

double site_sidereal_offset(double gmst0, double east_longitude_deg) {
  return gmst0 - 9.02464119 + east_longitude_deg / 15.0;
}

double local_sidereal_time(double offset, double hour, double minute, double second) {
  const double x = (minute / 60.0 + hour + second / 3600.0) * 1.00273791 + offset;
  return x - std::trunc(x / 24.0) * 24.0;
}

SiderealClock split_sidereal_time(double gmst0) {
  const std::int32_t h = trunc_to_int32(gmst0);
  const double x = (gmst0 - h) * 60.0;
  const std::int32_t mi = trunc_to_int32(x);
  return {h, mi, (x - mi) * 60.0};
}

}  // namespace qtv
