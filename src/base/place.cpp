// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/place.h"

#include <cmath>

namespace qtv::base {

double normalised_longitude(double longitude_deg) {
  if (!std::isfinite(longitude_deg)) return longitude_deg;
  if (longitude_deg > -180.0 && longitude_deg <= 180.0) return longitude_deg;
  // fmod is exact; adding or taking 360 to a remainder in (-360, 360)
  // rounds only for remainders below a degree's 2^-44.
  double r = std::fmod(longitude_deg, 360.0);
  if (r > 180.0) r -= 360.0;
  if (r <= -180.0) r += 360.0;
  return r;
}

Result<Place> make_place(double longitude_deg, double latitude_deg, double height_m) {
  if (!std::isfinite(longitude_deg) || !std::isfinite(latitude_deg) || !std::isfinite(height_m) ||
      latitude_deg < -90.0 || latitude_deg > 90.0) {
    return ComputationError{Fault::place_out_of_range};
  }
  return Place{normalised_longitude(longitude_deg), latitude_deg, height_m};
}

}  // namespace qtv::base
