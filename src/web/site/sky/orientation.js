// SPDX-License-Identifier: GPL-3.0-or-later
// Where the back of the phone points, from the browser's device-orientation
// angles. The browser gives the device's attitude (W3C Device Orientation Events) as
// R = Rz(alpha) Rx(beta) Ry(gamma), carrying the device's axes (x to the
// screen's right, y to its top, z out of the screen) into the Earth's
// (x east, y north, z up) when alpha is absolute. The back of the phone is
// the device's -z axis, so its direction is minus R's third column.

const RAD = Math.PI / 180;

// The back's direction as a unit vector [east, north, up]; alpha, beta and
// gamma in degrees as the event gives them.
export function backVector(alpha, beta, gamma) {
  const ca = Math.cos(alpha * RAD), sa = Math.sin(alpha * RAD);
  const cb = Math.cos(beta * RAD), sb = Math.sin(beta * RAD);
  const cg = Math.cos(gamma * RAD), sg = Math.sin(gamma * RAD);
  return [-ca * sg - sa * sb * cg, -sa * sg + ca * sb * cg, -cb * cg];
}

// The back's azimuth (degrees from the reference north of alpha, through
// east, [0, 360)) and elevation (degrees).
export function backDirection(alpha, beta, gamma) {
  const [e, n, u] = backVector(alpha, beta, gamma);
  let az = Math.atan2(e, n) / RAD;
  if (az < 0) az += 360;
  if (az >= 360) az -= 360;
  return { az, el: Math.asin(Math.max(-1, Math.min(1, u))) / RAD };
}

// The angles that point the back at an azimuth and elevation with the
// phone held upright and level (gamma 0): the inverse of backDirection for
// the way a person holds it. Tests use it to play the part of a phone.
export function anglesPointingAt(az, el) {
  let alpha = (360 - az) % 360;
  if (alpha < 0) alpha += 360;
  return { alpha, beta: 90 + el, gamma: 0 };
}

// What an orientation event says of north: 'absolute' where alpha is
// measured from north (deviceorientationabsolute, or absolute: true),
// 'compass' where iOS gives its compass heading (webkitCompassHeading, from
// magnetic north, clockwise), 'relative' where alpha has no fixed zero,
// 'none' where the event holds no angles at all.
export function headingKind(event, isAbsoluteEvent) {
  if (event.alpha == null || event.beta == null || event.gamma == null) {
    return typeof event.webkitCompassHeading === 'number' ? 'compass' : 'none';
  }
  if (typeof event.webkitCompassHeading === 'number' && !Number.isNaN(event.webkitCompassHeading)) {
    return 'compass';
  }
  return isAbsoluteEvent || event.absolute === true ? 'absolute' : 'relative';
}

// The back's direction from true north: the magnetic reading turned by the
// declination (east positive) and the hand's correction. An iOS compass
// heading stands in for alpha (its heading runs clockwise, alpha the other
// way round).
export function trueBackDirection(event, kind, declinationDeg, handDeg) {
  const alpha = kind === 'compass' ? 360 - event.webkitCompassHeading : event.alpha;
  const d = backDirection(alpha, event.beta ?? 90, event.gamma ?? 0);
  let az = (d.az + declinationDeg + handDeg) % 360;
  if (az < 0) az += 360;
  return { az, el: d.el };
}
