// The Earth-fixed (geocentric, rotating with the Earth) direction of a star
// or radiant given by its mean place, at an instant: precession from the
// place's equinox to the date (Newcomb's angles, bunlib), then the Earth's
// rotation by the Greenwich mean sidereal time. Nutation (up to 20"), annual
// aberration (up to 20"), UT1 - UTC (under 1 s) and polar motion are left
// out: for the crossing angles of meteor planes the direction is good to
// better than 0.01 degree.
//
// GMST: the Earth rotation angle (IERS Conventions 2010, eq. 5.15) plus the
// IAU 2006 polynomial (Capitaine et al. 2003, A&A 412, 567), with UTC taken
// for UT1 and for TT in the polynomial's small terms.
#pragma once

#include "bunlib/common.h"

namespace qtv::observing {

using bunlib::Vec3;

// Greenwich mean sidereal time, radians in [0, 2 pi), at the Julian Date
// jd_utc (UTC).
double greenwich_mean_sidereal_time(double jd_utc);

// Unit vector, Earth-fixed frame (x to latitude 0 longitude 0, z to the
// north pole), toward the mean place ra_deg, dec_deg of the equinox
// equinox_year (e.g. 2000.0) at jd_utc.
Vec3 earth_fixed_direction(double ra_deg, double dec_deg, double equinox_year, double jd_utc);

// Julian Date of a UTC calendar date and time (Gregorian calendar).
double julian_date_utc(int year, int month, int day, double hour, double minute, double second);

}  // namespace qtv::observing
