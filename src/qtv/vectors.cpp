#include "qtv/vectors.h"

#include <cmath>

namespace qtv {

Vec3 direction_vector(double a, double b) {
  const double cb = std::cos(b);
  return {cb * std::cos(a), cb * std::sin(a), std::sin(b)};
}

Vec3 unit_normal(Vec3 p, Vec3 q) {
  const Vec3 c{p.y * q.z - p.z * q.y, p.z * q.x - p.x * q.z, p.x * q.y - p.y * q.x};
  const double len = std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z);
  // A cross product so small that its squares underflow also counts as
  // zero length; dividing by it would give infinities.
  if (len == 0.0) {
    return {0.0, 0.0, 0.0};
  }
  return {c.x / len, c.y / len, c.z / len};
}

double angle_between(Vec3 u, Vec3 v) {
  const double d = u.x * v.x + u.y * v.y + u.z * v.z;
  if (d >= 1.0) {
    return 0.0;
  }
  if (d <= -1.0) {
    return bunlib::PI;
  }
  return std::acos(d);
}

double atan2_or_zero(double y, double x) {
  if (y == 0.0 && x == 0.0) {
    return 0.0;
  }
  return std::atan2(y, x);
}

}  // namespace qtv
