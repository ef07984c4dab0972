// SPDX-License-Identifier: GPL-3.0-or-later
// Three-vectors, 3x3 rotation matrices and the angle constants that every
// computation of qtv shares. Frame-free: a vector's frame is its caller's.
//
// Units: angles in radians unless a name says degrees. Each function keeps
// its written order of operations (dot sums x, y, z in that order), so
// that every floor built on it gives the same digits it always gave.
#pragma once

#include <array>
#include <numbers>

namespace qtv::base {

// pi as a double (the same value as the arc cosine of -1) and radians per
// degree.
inline constexpr double PI = std::numbers::pi;
inline constexpr double RAD = PI / 180.0;

struct Vec3 {
  double x, y, z;
};

// Dot product, summed x, y, z in that order.
double dot(Vec3 u, Vec3 v);

// Cross product u x v.
Vec3 cross(Vec3 u, Vec3 v);

// Euclidean length: the square root of x*x + y*y + z*z.
double length(Vec3 v);

// v divided by its own length; the zero vector (and one so small that its
// squares underflow) gives the zero vector.
Vec3 unit(Vec3 v);

// Whether all three components are zero (of either sign).
bool is_zero(Vec3 v);

Vec3 plus(Vec3 u, Vec3 v);
Vec3 minus(Vec3 u, Vec3 v);
Vec3 scaled(Vec3 v, double k);

// Angle between two directions of any length, radians in [0, pi], from
// the two-argument arc tangent of |u x v| and u . v (accurate for nearly
// equal and nearly opposite directions alike).
double separation(Vec3 u, Vec3 v);

// Row-major 3x3 matrix: m[row][column].
using Matrix3 = std::array<std::array<double, 3>, 3>;

inline constexpr Matrix3 kIdentity{{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}}};

// m v, and the transpose of m times v (the inverse rotation).
Vec3 multiply(const Matrix3& m, Vec3 v);
Vec3 multiply_transposed(const Matrix3& m, Vec3 v);

// The matrix product a b (b applied first).
Matrix3 product(const Matrix3& a, const Matrix3& b);
Matrix3 transposed(const Matrix3& m);

// Rotations of the frame (not of the vector) about its x, y and z axes by
// an angle in radians: a vector's coordinates in axes turned by `angle`
// counter-clockwise seen from the axis's positive end. The convention of
// the IAU's and ERFA's R1, R2, R3.
Matrix3 rot_x(double angle);
Matrix3 rot_y(double angle);
Matrix3 rot_z(double angle);

// rot_z(angle) applied to v without building the matrix.
Vec3 rotate_axes_z(Vec3 v, double angle);

}  // namespace qtv::base
