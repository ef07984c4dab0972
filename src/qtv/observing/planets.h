// SPDX-License-Identifier: GPL-3.0-or-later
// The naked-eye planets, Mercury to Saturn, seen from the Earth.
//
// Source and range:
// - Mercury, Venus, Mars and the Earth-Moon barycentre: E. M. Standish,
//   "Keplerian Elements for Approximate Positions of the Major Planets"
//   (JPL Solar System Dynamics), table 1: mean elements for the mean
//   ecliptic and equinox of J2000, linear in time, fitted to DE405 over
//   1800-2050.
// - Jupiter and Saturn: mean elements for the equinox of date with the
//   largest mutual perturbations in longitude and latitude (the "great
//   inequality" and its neighbours), from P. Schlyter, "How to compute
//   planetary positions" (stjarnhimlen.se), itself after the classical
//   theories; Keplerian elements alone miss Jupiter by up to 7' and
//   Saturn by up to 10'.
// - The Earth: the barycentre less the Moon's share (moon.h, mass ratio
//   81.30056); light time iterated twice; no annual aberration (up to
//   20").
// Measured against ERFA (eraPlan94 with light time, eraEpv00 for the
// Earth) on dates spread over 1900-2100 (tests/observing/planets_test.cpp),
// largest geocentric direction errors: Mercury 0.6', Venus 1.0', Mars 2.7'
// (near opposition; heliocentric errors of the Keplerian elements are up to
// 100"), Jupiter 1.8', Saturn 3.1'. Meant for charts and the night table,
// where a few arcminutes are below the drawing's resolution (the Moon's
// disc is 30').
#pragma once

#include <string_view>

#include "qtv/observing/sky_of_date.h"

namespace qtv::observing {

enum class Planet { Mercury, Venus, Mars, Jupiter, Saturn };
inline constexpr Planet kPlanets[] = {Planet::Mercury, Planet::Venus, Planet::Mars, Planet::Jupiter,
                                      Planet::Saturn};

std::string_view planet_name(Planet p);     // English
std::string_view planet_name_ja(Planet p);  // Japanese (水星, ...)

struct PlanetPlace {
  Vec3 astrometric_j2000;  // geocentric unit vector, mean equator and equinox of J2000
  Vec3 true_of_date;       // geocentric unit vector, true equator and equinox of date
  double distance_au;      // Earth to planet, at the light-time instant
  double sun_distance_au;  // Sun to planet
};

// Geocentric place of a planet, light time included.
PlanetPlace planet_place(Planet p, const SkyOfDate& sky);

// Heliocentric position, mean ecliptic and equinox of J2000, AU, at a TT
// Julian Date (Earth-Moon barycentre for Planet-less calls through
// earth_heliocentric_j2000).
Vec3 planet_heliocentric_ecliptic_j2000(Planet p, double jd_tt);

// The Earth's heliocentric position, mean equator and equinox of J2000, AU.
Vec3 earth_heliocentric_equatorial_j2000(double jd_tt);

}  // namespace qtv::observing
