// The view is ToView = Ry(-tilt) Rx(-twist) Rz(spin) (depth, screen x,
// screen y). A globe point G lies under view point V when
// Rz(spin) G = Rx(twist) Ry(tilt) V. Spin does not change the polar
// component, so that component alone fixes the tilt; the spin then turns
// G's meridian onto the one required.

#include "view/pointer_geometry.h"

#include <algorithm>
#include <array>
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

using Matrix = std::array<std::array<double, 3>, 3>;

Matrix Times(const Matrix& a, const Matrix& b)
{
    Matrix p{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) p[i][j] += a[i][k] * b[k][j];
    return p;
}

Vec3 Times(const Matrix& m, Vec3 v)
{
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

// ToView of the angles, unscaled.
Matrix ViewRotation(double spin, double tilt, double twist)
{
    const double cs = std::cos(spin), ss = std::sin(spin), ct = std::cos(tilt), st = std::sin(tilt);
    const double cw = std::cos(twist), sw = std::sin(twist);
    const Matrix ry{{{ct, 0, -st}, {0, 1, 0}, {st, 0, ct}}};
    const Matrix rx{{{1, 0, 0}, {0, cw, sw}, {0, -sw, cw}}};
    const Matrix rz{{{cs, -ss, 0}, {ss, cs, 0}, {0, 0, 1}}};
    return Times(ry, Times(rx, rz));
}

// The rotation about the axis a x b that takes direction a to direction b.
Matrix RotationBetween(Vec3 a, Vec3 b)
{
    const double la = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    const double lb = std::sqrt(b.x * b.x + b.y * b.y + b.z * b.z);
    a = {a.x / la, a.y / la, a.z / la};
    b = {b.x / lb, b.y / lb, b.z / lb};
    Vec3 k{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    const double s = std::sqrt(k.x * k.x + k.y * k.y + k.z * k.z);
    const double c = a.x * b.x + a.y * b.y + a.z * b.z;
    if (s < 1e-12) return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    k = {k.x / s, k.y / s, k.z / s};
    const double t = 1 - c;
    return {{{c + k.x * k.x * t, k.x * k.y * t - k.z * s, k.x * k.z * t + k.y * s},
             {k.y * k.x * t + k.z * s, c + k.y * k.y * t, k.y * k.z * t - k.x * s},
             {k.z * k.x * t - k.y * s, k.z * k.y * t + k.x * s, c + k.z * k.z * t}}};
}

// The view turned the shortest way from where `point` is shown to `target`,
// read back as angles: m23 = sin(twist), m21 : m22 = sin : cos(spin),
// -m13 : m33 = sin : cos(tilt).
ViewAngles ShortestTurn(const ViewState& view, GlobePoint point, Vec3 target)
{
    const Matrix now = ViewRotation(view.spinAngle, view.tiltAngle, view.twistAngle);
    const Vec3 shown = Times(now, Vec3{static_cast<double>(point.x), static_cast<double>(point.y),
                                       static_cast<double>(point.z)});
    const Matrix m = Times(RotationBetween(shown, target), now);
    const double twist = std::asin(std::clamp(m[1][2], -1.0, 1.0));
    const double spin = std::atan2(m[1][0], m[1][1]);
    const double tilt = std::atan2(-m[0][2], m[2][2]);
    return {static_cast<float>(NearestTurn(spin, view.spinAngle)), static_cast<float>(NearestTurn(tilt, view.tiltAngle)),
            static_cast<float>(twist)};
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

ViewAngles AnglesPuttingPointAt(const ViewState& view, GlobePoint point, int px, int py)
{
    const Vec3 v = SurfaceUnder(PixelToWindow(view, px, py));
    const double cw = std::cos(view.twistAngle), sw = std::sin(view.twistAngle);
    // sy cos(t) - d sin(t) = rho cos(t + phi)
    const double rho = std::hypot(v.x, v.z);
    const double phi = std::atan2(v.x, v.z);
    const double c = cw * rho > 1e-9 ? (point.z - sw * v.y) / (cw * rho) : 2;
    if (std::abs(c) > 1) return ShortestTurn(view, point, v);
    const double t1 = NearestTurn(std::acos(c) - phi, view.tiltAngle);
    const double t2 = NearestTurn(-std::acos(c) - phi, view.tiltAngle);
    const double tilt = std::abs(t1 - view.tiltAngle) <= std::abs(t2 - view.tiltAngle) ? t1 : t2;

    const double ct = std::cos(tilt), st = std::sin(tilt);
    const double bx = v.x * ct + v.z * st;
    const double by = cw * v.y - sw * (-v.x * st + v.z * ct);
    const double spin = std::atan2(by, bx) - std::atan2(static_cast<double>(point.y), point.x);
    return {static_cast<float>(NearestTurn(spin, view.spinAngle)), static_cast<float>(tilt), view.twistAngle};
}
