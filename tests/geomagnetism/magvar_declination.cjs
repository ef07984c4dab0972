// SPDX-License-Identifier: GPL-3.0-or-later
// The oracle of the declination test: prints magvar's declination (degrees)
// for each argument "latitude,longitude,height_km,decimal_year", one a line.
// magvar is a devDependency of tests/web.
const path = require("path");
const { magneticField } = require(path.join(__dirname, "..", "web", "node_modules", "magvar"));
for (const arg of process.argv.slice(2)) {
  const [lat, lon, km, year] = arg.split(",").map(Number);
  console.log(magneticField(lat, lon, km, year).declination);
}
