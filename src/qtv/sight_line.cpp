#include "qtv/sight_line.h"

#include <cmath>

#include "qtv/vectors.h"

namespace qtv {

namespace {

double length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// v / |v|; the zero vector stays zero.
Vec3 unit(Vec3 v) {
  const double len = length(v);
  if (len == 0.0) {
    return {0.0, 0.0, 0.0};
  }
  return {v.x / len, v.y / len, v.z / len};
}

bool is_zero(Vec3 v) { return v.x == 0.0 && v.y == 0.0 && v.z == 0.0; }

}  // namespace

SightLine sight_line(Vec3 site, Vec3 point) {
  const Vec3 u_s = unit(site);
  const Vec3 u_p = unit(point);

  const Vec3 d{point.x - site.x, point.y - site.y, point.z - site.z};
  const double distance = length(d);
  if (distance == 0.0) {
    return {0.0, 90.0, 0.0, false};
  }
  const Vec3 u_d{d.x / distance, d.y / distance, d.z / distance};

  const double elevation = 90.0 - angle_between(u_s, u_d) / bunlib::RAD;

  // East at the site, and the horizontal direction toward the point along
  // the great circle through both geocentric directions.
  const Vec3 east = unit_normal({0.0, 0.0, 1.0}, u_s);
  const Vec3 g = unit_normal(u_p, u_s);
  const Vec3 toward = unit_normal(u_s, g);
  if (is_zero(east) || is_zero(toward)) {
    return {0.0, elevation, distance, true};
  }

  double azimuth = angle_between(east, toward) / bunlib::RAD;
  // North of east when east x toward points outward along the site radius.
  const Vec3 c{east.y * toward.z - east.z * toward.y, east.z * toward.x - east.x * toward.z,
               east.x * toward.y - east.y * toward.x};
  if (u_s.x * c.x + u_s.y * c.y + u_s.z * c.z < 0.0) {
    azimuth = -azimuth;
  }
  return {azimuth, elevation, distance, true};
}

}  // namespace qtv
