// SPDX-License-Identifier: GPL-3.0-or-later
// A place on the Earth: the one place type below every computation.
//
// East longitude and north latitude in degrees (geodetic, WGS-84 where a
// computation needs an ellipsoid), height in metres above the ellipsoid.
// make_place checks the latitude and normalises the longitude to
// (-180, 180], so 200 and -160 are one place; a Place built directly
// (the console's own reading, which keeps its typed longitude) is taken as
// it stands.
#pragma once

#include "base/result.h"

namespace qtv::base {

struct Place {
  double longitude_deg = 0.0;  // east positive
  double latitude_deg = 0.0;   // north positive, -90 to 90
  double height_m = 0.0;       // above the ellipsoid
};

// The longitude's equivalent in (-180, 180]; exact (fmod), so an east
// longitude already in range comes back bit for bit. Not finite: as given.
double normalised_longitude(double longitude_deg);

// A checked place: every value finite, the latitude within [-90, 90];
// Fault::place_out_of_range otherwise. The longitude normalised.
Result<Place> make_place(double longitude_deg, double latitude_deg, double height_m = 0.0);

}  // namespace qtv::base
