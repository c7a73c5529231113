#pragma once
// Country and state polygons from the Natural Earth GeoPackage, exported by
// sqlite3 as "iso_a2 <tab> admin code <tab> name <tab> hex WKB" rows, and
// the measures the builder takes from them: internal borders (the edges two
// states of one country share), areas and label points.

#include <string>
#include <vector>

#include "tools/databuild/geo.h"
#include "tools/databuild/line_work.h"

struct AdminPolygon {
    std::string iso2;
    std::string group;  // the country a state belongs to
    std::string name;
    std::vector<std::vector<std::vector<GeoLatLon>>> polygons;  // polygons of rings, outer first
};

// Geometry blobs of the GeoPackage: a "GP" header with an optional
// envelope, then WKB Polygon or MultiPolygon. Throws on anything else.
std::vector<std::vector<std::vector<GeoLatLon>>> ParseGeoPackageGeometry(const std::string& hex);

std::vector<AdminPolygon> ReadAdminPolygons(const std::string& path);

double AreaKm2(const AdminPolygon& a);
// The area-weighted centre of the largest polygon's outer ring.
GeoLatLon LabelPoint(const AdminPolygon& a);
bool Contains(const AdminPolygon& a, GeoLatLon p);

// Edges shared by two polygons of the same group, chained into lines in
// ring order, for the groups `wanted` accepts.
template <class Wanted>
std::vector<Polyline> InternalBorders(const std::vector<AdminPolygon>& all, Wanted wanted);

// Lines cut to a longitude/latitude box (points outside dropped, lines
// split there).
std::vector<Polyline> ClipToBox(const std::vector<Polyline>& lines, double lon0, double lon1, double lat0, double lat1);

#include "tools/databuild/admin_polygons_impl.h"
