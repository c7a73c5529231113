#pragma once
// Where the Sun stands overhead at a moment, for the night side of the globe.

#include <cstdint>

// Seconds since 1970-01-01T00:00:00Z, leap seconds not counted.
using UtcSeconds = int64_t;

// The point on the globe with the Sun in the zenith, in degrees, north and
// east positive; the longitude lies in [-180, 180).
struct SubsolarPoint {
    double latDeg = 0;
    double lonDeg = 0;
};

// Good to about 0.01 degree in latitude and a few seconds of time in
// longitude between 1950 and 2050, and slowly worse outside.
SubsolarPoint SubsolarPointAt(UtcSeconds utc);

// The Sun's direction as a unit vector of the globe's axes (x towards
// latitude 0 / longitude 0, y towards longitude 90 E, z north).
struct SunDirection {
    double x = 1, y = 0, z = 0;
};
SunDirection SunDirectionAt(UtcSeconds utc);
