// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/layer_count.h"

#include <algorithm>
#include <cmath>

#include "plan/meteor_flux.h"
#include "plan/overlap_grid.h"

namespace qtv::observing {

namespace {

double distance(Vec3 a, Vec3 b) { return std::sqrt(
    (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z)); }

}  // namespace

LayerCells layer_cells(const LayerPlane& plane, const Overlap& overlap, Vec3 station1,
                       Vec3 station2, const CellModel& model) {
  LayerCells out;
  out.height_km = plane.height_km();
  out.station1 = station1;
  out.station2 = station2;
  for (const LayerOutline& piece : overlap.pieces) {
    for (const GridPiece& cell : cut_by_grid(piece.plane, model.cell_km)) {
      const auto at = plane.to_layer(cell.centroid);
      if (!at) {
        continue;
      }
      const Geodetic place = earth_fixed_to_geodetic(*at);
      const double m = std::min(limiting_magnitude_at(model.lm1, distance(*at, station1)),
                                limiting_magnitude_at(model.lm2, distance(*at, station2)));
      out.cells.push_back({*at, local_frame(place.lon_deg, place.lat_deg).up,
                           cell.area_km2 * std::pow(model.population_index, m - 6.5)});
    }
  }
  return out;
}

LayerCount count_layer(const LayerCells& layer, double flux, Vec3 radiant) {
  LayerCount count;
  for (const CountedCell& cell : layer.cells) {
    const double cos_z =
        cell.up.x * radiant.x + cell.up.y * radiant.y + cell.up.z * radiant.z;
    if (!(cos_z > 0.0)) {
      continue;
    }
    const double n = flux * cell.weight * cos_z;
    count.per_hour += n;
    const double angle = crossing_at(cell.point, layer.station1, layer.station2, radiant);
    if (angle >= USABLE_MIN_DEG && angle <= USABLE_MAX_DEG) {
      count.usable_per_hour += n;
    }
  }
  return count;
}

}  // namespace qtv::observing
