#pragma once
// Positions as the sources give them (degrees) and as our files store them
// (GlobePoints in whole kilometres), with the few spherical measures the
// builder needs. Everything here is double precision: the files only see
// the rounded results, and doubles keep those independent of the compiler.

#include <vector>

#include "geometry/globe_point.h"

struct GeoLatLon {
    double lat = 0;  // degrees north
    double lon = 0;  // degrees east
    friend bool operator==(const GeoLatLon&, const GeoLatLon&) = default;
};

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

inline constexpr double kEarthRadius = kEarthRadiusKm;
inline constexpr double kPi = 3.14159265358979323846;

Vec3 ToVec3(GeoLatLon p);  // on the sphere of radius 6378 km
GeoLatLon ToLatLon(Vec3 v);
GlobePoint ToGlobePoint(GeoLatLon p);
GeoLatLon GlobePointLatLon(GlobePoint p);
double ArcKm(GeoLatLon a, GeoLatLon b);  // great-circle distance
// Area enclosed by a closed ring of points (first = last or not), km2.
double RingAreaKm2(const std::vector<GeoLatLon>& ring);
// The same with a sign: negative when the ring runs counter-clockwise round
// its inside seen from outside the globe, the inside being the smaller of the
// two parts the ring divides the sphere into.
double SignedRingAreaKm2(const std::vector<GeoLatLon>& ring);
double NormalizeLon(double lon);  // into (-180, 180]
