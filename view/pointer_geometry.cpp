// The view is ToView = Ry(-tilt) Rx(-twist) Rz(spin) (depth, screen x,
// screen y). A globe point G lies under view point V when
// Rz(spin) G = Rx(twist) Ry(tilt) V. Spin does not change the polar
// component, so that component alone fixes the tilt; the spin then turns
// G's meridian onto the one required.

#include "view/pointer_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "screen/display.h"

namespace {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

constexpr double kRadius = kEarthRadiusKm;

// (depth, screen x, screen y) of the globe surface under a window point,
// or of its rim when the point lies off the globe.
Vec3 SurfaceUnder(WindowPoint w)
{
    const double r = std::hypot(w.x, w.y);
    if (r >= kRadius) return {0, w.x * kRadius / r, w.y * kRadius / r};
    return {std::sqrt(kRadius * kRadius - r * r), w.x, w.y};
}

// The angle nearest `reference` that differs from `angle` by whole turns.
double NearestTurn(double angle, double reference)
{
    const double turn = 2 * std::numbers::pi;
    return angle + turn * std::round((reference - angle) / turn);
}

}  // namespace

WindowPoint PixelToWindow(const ViewState& view, int px, int py)
{
    const double w = view.halfWidth, h = view.halfHeight;
    return {-w + 2 * w * px / (Screen::kWidth - 1), h - 2 * h * py / (Screen::kHeight - 1)};
}

std::optional<GlobePoint> GlobePointAtPixel(const ViewState& view, int px, int py)
{
    const WindowPoint w = PixelToWindow(view, px, py);
    if (std::hypot(w.x, w.y) >= kRadius) return std::nullopt;
    const Vec3 v = SurfaceUnder(w);
    const double ct = std::cos(view.tiltAngle), st = std::sin(view.tiltAngle);
    const double cw = std::cos(view.twistAngle), sw = std::sin(view.twistAngle);
    const double cs = std::cos(view.spinAngle), ss = std::sin(view.spinAngle);
    const Vec3 a{v.x * ct + v.z * st, v.y, -v.x * st + v.z * ct};  // Ry(tilt)
    const Vec3 b{a.x, cw * a.y - sw * a.z, sw * a.y + cw * a.z};     // Rx(twist)
    const Vec3 g{cs * b.x + ss * b.y, -ss * b.x + cs * b.y, b.z};    // Rz(-spin)
    return GlobePoint{static_cast<int16_t>(std::lround(g.x)), static_cast<int16_t>(std::lround(g.y)),
                      static_cast<int16_t>(std::lround(g.z))};
}

SpinTilt AnglesPuttingPointAt(const ViewState& view, GlobePoint point, int px, int py)
{
    const Vec3 v = SurfaceUnder(PixelToWindow(view, px, py));
    const double cw = std::cos(view.twistAngle), sw = std::sin(view.twistAngle);
    // sy cos(t) - d sin(t) = rho cos(t + phi)
    const double rho = std::hypot(v.x, v.z);
    const double phi = std::atan2(v.x, v.z);
    double c = cw * rho > 1e-9 ? (point.z - sw * v.y) / (cw * rho) : 0;
    c = std::clamp(c, -1.0, 1.0);
    const double t1 = NearestTurn(std::acos(c) - phi, view.tiltAngle);
    const double t2 = NearestTurn(-std::acos(c) - phi, view.tiltAngle);
    const double tilt = std::abs(t1 - view.tiltAngle) <= std::abs(t2 - view.tiltAngle) ? t1 : t2;

    const double ct = std::cos(tilt), st = std::sin(tilt);
    const double bx = v.x * ct + v.z * st;
    const double by = cw * v.y - sw * (-v.x * st + v.z * ct);
    const double spin = std::atan2(by, bx) - std::atan2(static_cast<double>(point.y), point.x);
    return {static_cast<float>(NearestTurn(spin, view.spinAngle)), static_cast<float>(tilt)};
}
