// The arc is followed by spherical linear interpolation between the unit
// vectors of the two ends, so the points are evenly spread whatever the
// length; at half a degree apart a straight piece between two of them
// strays from the circle by a quarter of a kilometre, well under a pixel
// at the highest magnification.

#include "view/route_line.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "geometry/fixed_math.h"
#include "screen/display.h"

namespace {

constexpr double kMaxStepDeg = 0.5;
constexpr float kEndRingPixels = 5;

using Vector = std::array<double, 3>;

Vector UnitVector(float latDeg, float lonDeg)
{
    const double lat = latDeg * std::numbers::pi / 180, lon = lonDeg * std::numbers::pi / 180;
    return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

double Dot(const Vector& a, const Vector& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The unit vector at right angles to `from` in the plane of the arc, pointing
// along it, and the arc's angle.
std::pair<Vector, double> ArcDirection(const Vector& from, const Vector& to)
{
    const double cosAngle = std::clamp(Dot(from, to), -1.0, 1.0);
    Vector along = {to[0] - cosAngle * from[0], to[1] - cosAngle * from[1], to[2] - cosAngle * from[2]};
    double length = std::sqrt(Dot(along, along));
    if (length < 1e-9) {
        // Opposite or equal ends: towards the nearer pole (the north pole
        // from the equator).
        const double pole = from[2] < 0 ? -1 : 1;
        along = {-pole * from[2] * from[0], -pole * from[2] * from[1], pole * (1 - from[2] * from[2])};
        length = std::sqrt(Dot(along, along));
        if (length < 1e-9) {
            along = {1, 0, 0};  // from a pole, down the meridian of 0
            length = 1;
        }
    }
    for (double& c : along) c /= length;
    return {along, std::acos(cosAngle)};
}

GlobePoint ToGlobePoint(const Vector& v)
{
    return {static_cast<int16_t>(Nint(v[0] * kEarthRadiusKm)), static_cast<int16_t>(Nint(v[1] * kEarthRadiusKm)),
            static_cast<int16_t>(Nint(v[2] * kEarthRadiusKm))};
}

PixelPoint ToPixel(const Screen& screen, ViewPoint v)
{
    return {Nint(screen.WorldToPixel(v.screenX, Axis::X)), Nint(screen.WorldToPixel(v.screenY, Axis::Y))};
}

// Two pixels wide, so that the route holds its own among the map lines: a
// second line beside the first, across its steeper direction.
void DrawWideLine(Screen& screen, PixelPoint a, PixelPoint b, int attribute)
{
    const bool steep = std::abs(b.y - a.y) > std::abs(b.x - a.x);
    const int32_t dx = steep ? 1 : 0, dy = steep ? 0 : 1;
    screen.DrawPixelLine(a.x, a.y, b.x, b.y, attribute);
    screen.DrawPixelLine(a.x + dx, a.y + dy, b.x + dx, b.y + dy, attribute);
}

// A ring with a dot in the middle.
void DrawEndMark(Screen& screen, const ViewMatrix& matrix, GlobePoint end, int attribute)
{
    const ViewPoint v = ToView(matrix, end);
    if (v.depth < 0) return;
    const float radius = std::fabs(screen.PixelToWorld(kEndRingPixels, Axis::X) - screen.PixelToWorld(0, Axis::X));
    screen.DrawCircle(v.screenX, v.screenY, radius, attribute);
    const PixelPoint centre = ToPixel(screen, v);
    DrawWideLine(screen, centre, centre, attribute);
}

}  // namespace

std::vector<GlobePoint> RoutePoints(const GreatCircleRoute& route)
{
    const Vector from = UnitVector(route.fromLat, route.fromLon);
    const Vector to = UnitVector(route.toLat, route.toLon);
    const auto [along, angle] = ArcDirection(from, to);
    const int steps = std::max(1, static_cast<int>(std::ceil(angle * 180 / std::numbers::pi / kMaxStepDeg)));
    std::vector<GlobePoint> points;
    points.reserve(static_cast<size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        const double t = angle * i / steps;
        const double c = std::cos(t), s = std::sin(t);
        points.push_back(
            ToGlobePoint({c * from[0] + s * along[0], c * from[1] + s * along[1], c * from[2] + s * along[2]}));
    }
    return points;
}

void DrawRoute(Screen& screen, const ViewMatrix& matrix, const GreatCircleRoute& route, int attribute)
{
    if (!screen.WorldWindowSet()) return;
    const std::vector<GlobePoint> points = RoutePoints(route);
    // A piece is kept or dropped by its first point, as map segments are,
    // against the limb itself: the route is a few hundred short pieces.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const ViewPoint a = ToView(matrix, points[i]);
        if (a.depth < 0) continue;
        DrawWideLine(screen, ToPixel(screen, a), ToPixel(screen, ToView(matrix, points[i + 1])), attribute);
    }
    DrawEndMark(screen, matrix, points.front(), attribute);
    DrawEndMark(screen, matrix, points.back(), attribute);
}
