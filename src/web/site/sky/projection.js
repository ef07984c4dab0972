// SPDX-License-Identifier: GPL-3.0-or-later
// The sky on the screen: a stereographic projection centred on the way the
// view looks (azimuth and elevation), the zenith up, rising azimuth to the
// right. Shapes keep their form, so the constellations look as they do.

const RAD = Math.PI / 180;

export function vectorOf(az, el) {
  const ce = Math.cos(el * RAD);
  return [ce * Math.sin(az * RAD), ce * Math.cos(az * RAD), Math.sin(el * RAD)];
}

const dot = (a, b) => a[0] * b[0] + a[1] * b[1] + a[2] * b[2];

// The view's axes: c toward the centre, r to the right, u up the screen.
export function viewAxes(az, el) {
  const c = vectorOf(az, el);
  const r = [Math.cos(az * RAD), -Math.sin(az * RAD), 0];
  const u = [r[1] * c[2] - r[2] * c[1], r[2] * c[0] - r[0] * c[2], r[0] * c[1] - r[1] * c[0]];
  return { c, r, u };
}

// Pixels from the screen's centre (x right, y down) of a direction, with
// `scale` pixels per radian at the centre; null far behind the viewer.
export function project(axes, az, el, scale) {
  const p = vectorOf(az, el);
  const k = 1 + dot(p, axes.c);
  if (k < 0.05) return null;
  return { x: (2 * scale * dot(p, axes.r)) / k, y: (-2 * scale * dot(p, axes.u)) / k };
}

// Which way to turn toward a direction: the unit vector on the screen
// (x right, y down) along the great circle from the centre to it.
export function turnToward(axes, az, el) {
  const p = vectorOf(az, el);
  const x = dot(p, axes.r), y = -dot(p, axes.u);
  const n = Math.hypot(x, y);
  return n < 1e-9 ? { x: 0, y: -1 } : { x: x / n, y: y / n };
}

// Degrees between two directions.
export function separation(az1, el1, az2, el2) {
  const a = vectorOf(az1, el1), b = vectorOf(az2, el2);
  const c = [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]];
  return Math.atan2(Math.hypot(...c), dot(a, b)) / RAD;
}
