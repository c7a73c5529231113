/*
 * Turns tab-separated records with hex-coded GeoPackage geometry into administrative polygons, and
 * answers where their label goes, how large they are and whether they hold a point. A record's
 * geometry passes from hex to bytes, past its header, and through a byte cursor that builds the
 * rings. In each polygon ring 0 is the outline and later rings are holes. Inside tests and centres
 * treat longitude and latitude as plane coordinates, while areas and distances are in kilometres.
 * Clipping polylines to a box is independent of the rest.
 */
#include "tools/databuild/admin_polygons.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

struct WkbReader {
    std::vector<uint8_t> bytes;
    size_t at = 0;
    bool little = true;

    uint8_t Byte()
    {
        if (at >= bytes.size()) throw std::runtime_error("geometry ends early");
        return bytes[at++];
    }
    // Assembles the number by shifts, so the host's byte order does not matter: 03 00 00 00 read
    // as little-endian and 00 00 00 03 as big-endian both give 3.
    uint32_t U32()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            uint32_t b = Byte();
            v |= little ? b << (8 * i) : b << (8 * (3 - i));
        }
        return v;
    }
    double F64()
    {
        uint8_t raw[8];
        // Big-endian input is stored backwards, so raw always starts with the lowest byte. The
        // copy into a double relies on a little-endian host.
        for (int i = 0; i < 8; ++i) raw[little ? i : 7 - i] = Byte();
        double d;
        std::memcpy(&d, raw, 8);
        return d;
    }
    std::vector<std::vector<GeoLatLon>> Polygon()
    {
        std::vector<std::vector<GeoLatLon>> rings(U32());
        for (auto& ring : rings) {
            ring.resize(U32());
            for (auto& p : ring) {
                p.lon = F64();
                p.lat = F64();
            }
        }
        return rings;
    }
    // Accepts type 3, a polygon, and type 6, a multipolygon, and returns both as a list of
    // polygons. Other codes throw, so Polygon can count on two doubles per point.
    std::vector<std::vector<std::vector<GeoLatLon>>> Geometry()
    {
        little = Byte() == 1;
        uint32_t type = U32();
        if (type == 3) return {Polygon()};
        if (type != 6) throw std::runtime_error("geometry is not a polygon");
        std::vector<std::vector<std::vector<GeoLatLon>>> out(U32());
        for (auto& p : out) {
            // Each part carries its own byte-order mark and type, so the order is set anew before
            // its numbers are read.
            little = Byte() == 1;
            if (U32() != 3) throw std::runtime_error("multipolygon part is not a polygon");
            p = Polygon();
        }
        return out;
    }
};

// Shoelace sum over a ring whose last point repeats its first; the closing edge is not added. For
// the square (0,0), (2,0), (2,2), (0,2), a is 8, the area 4 and cx = 24 / 24 = 1. Counterclockwise
// rings are positive. With a zero area cx and cy are no centre, so callers must check the result
// first.
double RingSignedPlanar(const std::vector<GeoLatLon>& r, double& cx, double& cy)
{
    double a = 0;
    cx = cy = 0;
    for (size_t i = 0; i + 1 < r.size(); ++i) {
        double c = r[i].lon * r[i + 1].lat - r[i + 1].lon * r[i].lat;
        a += c;
        cx += (r[i].lon + r[i + 1].lon) * c;
        cy += (r[i].lat + r[i + 1].lat) * c;
    }
    if (a != 0) cx /= 3 * a, cy /= 3 * a;
    return a / 2;
}

bool RingContains(const std::vector<GeoLatLon>& r, GeoLatLon p)
{
    bool in = false;
    for (size_t i = 0, j = r.size() - 1; i < r.size(); j = i++) {
        // Counts the edges crossed due east of the point; an odd number means inside. The first
        // condition also rules out level edges, so the division below never has a zero divisor.
        if ((r[i].lat > p.lat) != (r[j].lat > p.lat) &&
            p.lon < (r[j].lon - r[i].lon) * (p.lat - r[i].lat) / (r[j].lat - r[i].lat) + r[i].lon)
            in = !in;
    }
    return in;
}

GeoLatLon NearestInside(const std::vector<GeoLatLon>& ring, GeoLatLon centre)
{
    double lat0 = 90, lat1 = -90, lon0 = 180, lon1 = -180;
    for (const GeoLatLon& p : ring) {
        lat0 = std::min(lat0, p.lat), lat1 = std::max(lat1, p.lat);
        lon0 = std::min(lon0, p.lon), lon1 = std::max(lon1, p.lon);
    }
    // A ring too thin to catch any of the 41 x 41 grid points falls back to its first point, so
    // the ring must not be empty.
    GeoLatLon best = ring[0];
    double bestKm = -1;
    constexpr int kSteps = 40;
    for (int i = 0; i <= kSteps; ++i)
        for (int j = 0; j <= kSteps; ++j) {
            GeoLatLon p{lat0 + (lat1 - lat0) * i / kSteps, lon0 + (lon1 - lon0) * j / kSteps};
            if (!RingContains(ring, p)) continue;
            double d = ArcKm(p, centre);
            if (bestKm < 0 || d < bestKm) best = p, bestKm = d;
        }
    return best;
}

}  // namespace

std::vector<std::vector<std::vector<GeoLatLon>>> ParseGeoPackageGeometry(const std::string& hex)
{
    WkbReader r;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) r.bytes.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
    if (r.bytes.size() < 8 || r.bytes[0] != 'G' || r.bytes[1] != 'P')
        throw std::runtime_error("not a GeoPackage geometry");
    // Bits 1 to 3 of the flags byte choose the size of the envelope after the 8-byte header. Flags
    // of 3 give code 1, 32 bytes, so the geometry starts at byte 40.
    int envelope = (r.bytes[3] >> 1) & 7;
    static const int kEnvelopeBytes[] = {0, 32, 48, 48, 64, 0, 0, 0};
    r.at = 8 + kEnvelopeBytes[envelope];
    return r.Geometry();
}

std::vector<AdminPolygon> ReadAdminPolygons(const std::string& path)
{
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<AdminPolygon> out;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream f(line);
        AdminPolygon a;
        std::string hex;
        std::getline(f, a.iso2, '\t');
        std::getline(f, a.group, '\t');
        std::getline(f, a.name, '\t');
        std::getline(f, hex, '\t');
        // Records without geometry are dropped, but a malformed geometry throws and ends the whole
        // read.
        if (hex.empty()) continue;
        a.polygons = ParseGeoPackageGeometry(hex);
        out.push_back(std::move(a));
    }
    return out;
}

double AreaKm2(const AdminPolygon& a)
{
    double total = 0;
    // The sign comes from a ring's position, not its winding: an outline of 100 with a hole of 30
    // counts 70.
    for (const auto& polygon : a.polygons)
        for (size_t r = 0; r < polygon.size(); ++r) total += (r == 0 ? 1 : -1) * RingAreaKm2(polygon[r]);
    return total;
}

GeoLatLon LabelPoint(const AdminPolygon& a)
{
    double best = -1;
    GeoLatLon at;
    for (const auto& polygon : a.polygons) {
        if (polygon.empty()) continue;
        double area = RingAreaKm2(polygon[0]);
        if (area <= best) continue;
        double cx, cy;
        // A ring without planar area is skipped before best changes, so it cannot displace a
        // usable smaller one.
        if (RingSignedPlanar(polygon[0], cx, cy) == 0) continue;
        best = area;
        at = {cy, cx};
        // A centre that falls outside (a crescent-shaped state) moves to the
        // nearest point inside of a grid laid over the ring.
        if (!RingContains(polygon[0], at)) at = NearestInside(polygon[0], at);
    }
    return at;
}

bool Contains(const AdminPolygon& a, GeoLatLon p)
{
    for (const auto& polygon : a.polygons) {
        if (polygon.empty() || !RingContains(polygon[0], p)) continue;
        bool hole = false;
        for (size_t r = 1; r < polygon.size(); ++r) hole = hole || RingContains(polygon[r], p);
        // A point in one polygon's hole may still lie in another polygon, such as an island, so
        // the search goes on.
        if (!hole) return true;
    }
    return false;
}

// Cuts lines at their points and adds none on the box's edge. With longitudes 1, 2, 11, 3, 4 and a
// box of 0 to 10, the result is two lines, 1-2 and 3-4, both with the original level. Runs of a
// single point are dropped.
std::vector<Polyline> ClipToBox(const std::vector<Polyline>& lines, double lon0, double lon1, double lat0, double lat1)
{
    std::vector<Polyline> out;
    for (const Polyline& line : lines) {
        Polyline run{{}, line.level};
        for (const GeoLatLon& p : line.points) {
            if (p.lon >= lon0 && p.lon <= lon1 && p.lat >= lat0 && p.lat <= lat1) {
                run.points.push_back(p);
            } else {
                if (run.points.size() > 1) out.push_back(run);
                run.points.clear();
            }
        }
        if (run.points.size() > 1) out.push_back(run);
    }
    return out;
}
