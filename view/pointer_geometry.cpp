// The view is ToView = Ry(-tilt) Rx(-twist) Rz(spin) (depth, screen x,
// screen y). The twist comes before the tilt, so the way north points at
// the centre of the screen (the heading) depends on both: it is the angle
// atan2(m23, m33) of the matrix. A view of heading h is Rx(-h) times an
// untwisted view, and in an untwisted view a globe point G lies under view
// point V when Rz(spin) G = Ry(tilt) V: spin does not change the polar
// component, so that component alone fixes the tilt, and the spin then
// turns G's meridian onto the one required.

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

// Rx(-angle) of ToView, which twists the screen by `angle`.
Matrix Twist(double angle)
{
    const double c = std::cos(angle), sn = std::sin(angle);
    return {{{1, 0, 0}, {0, c, sn}, {0, -sn, c}}};
}

double Heading(const Matrix& m) { return std::atan2(m[1][2], m[2][2]); }

// The angles of a view rotation, each the one nearest the view's own:
// m23 = sin(twist), m21 : m22 = sin : cos(spin), -m13 : m33 = sin : cos(tilt).
ViewAngles AnglesOf(const Matrix& m, const ViewState& near)
{
    const double twist = std::asin(std::clamp(m[1][2], -1.0, 1.0));
    const double spin = std::atan2(m[1][0], m[1][1]);
    const double tilt = std::atan2(-m[0][2], m[2][2]);
    return {static_cast<float>(NearestTurn(spin, near.spinAngle)),
            static_cast<float>(NearestTurn(tilt, near.tiltAngle)),
            static_cast<float>(NearestTurn(twist, near.twistAngle))};
}

// An untwisted view with its centre at a pole has no north; a drag stops
// just short of it, so that north keeps its way on the screen.
constexpr double kHighestTilt = std::numbers::pi / 2 - 1e-3;

// The untwisted view nearest (spin, tilt) that shows globe direction g at
// view direction v, its centre no further north or south than the poles.
// Where no such view puts g exactly there, it comes as near as it can.
void PlaceUntwisted(Vec3 g, Vec3 v, double& spin, double& tilt)
{
    // The polar component of Ry(tilt) V: sy cos(t) - d sin(t) = rho cos(t + phi).
    const double rho = std::hypot(v.x, v.z);
    if (rho > 1e-9) {
        const double c = std::clamp(g.z / rho, -1.0, 1.0);
        const double phi = std::atan2(v.x, v.z);
        double best = tilt, bestDistance = 10;
        for (const double sign : {1.0, -1.0}) {
            const double t = std::clamp(NearestTurn(sign * std::acos(c) - phi, 0), -kHighestTilt, kHighestTilt);
            if (std::abs(t - tilt) < bestDistance) {
                best = t;
                bestDistance = std::abs(t - tilt);
            }
        }
        tilt = best;
    }
    const double bx = v.x * std::cos(tilt) + v.z * std::sin(tilt);
    spin = NearestTurn(std::atan2(v.y, bx) - std::atan2(g.y, g.x), spin);
}

// The view of the same heading as `view` that shows globe direction g at
// view direction v.
ViewAngles PlaceKeepingHeading(const ViewState& view, Vec3 g, Vec3 v)
{
    const Matrix now = ViewRotation(view.spinAngle, view.tiltAngle, view.twistAngle);
    const double heading = Heading(now);
    const Matrix untwist = Twist(-heading);
    const Matrix flat = Times(untwist, now);
    double spin = std::atan2(flat[1][0], flat[1][1]);
    double tilt = std::atan2(-flat[0][2], flat[2][2]);
    PlaceUntwisted(g, Times(untwist, v), spin, tilt);
    return AnglesOf(Times(Twist(heading), ViewRotation(spin, tilt, 0)), view);
}

// The globe direction seen at a window point (its rim's beyond the globe).
Vec3 GlobeDirectionAt(const ViewState& view, WindowPoint w)
{
    const Matrix m = ViewRotation(view.spinAngle, view.tiltAngle, view.twistAngle);
    const Vec3 v = SurfaceUnder(w);
    // The inverse of a rotation is its transpose.
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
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
    const Vec3 b{a.x, cw * a.y - sw * a.z, sw * a.y + cw * a.z};   // Rx(twist)
    const Vec3 g{cs * b.x + ss * b.y, -ss * b.x + cs * b.y, b.z};  // Rz(-spin)
    return GlobePoint{static_cast<int16_t>(std::lround(g.x)), static_cast<int16_t>(std::lround(g.y)),
                      static_cast<int16_t>(std::lround(g.z))};
}

ViewAngles AnglesPuttingPointAt(const ViewState& view, GlobePoint point, int px, int py)
{
    const Vec3 g{static_cast<double>(point.x), static_cast<double>(point.y), static_cast<double>(point.z)};
    return PlaceKeepingHeading(view, g, SurfaceUnder(PixelToWindow(view, px, py)));
}

ViewAngles AnglesKeepingPixel(const ViewState& before, const ViewState& after, int px, int py)
{
    const Vec3 g = GlobeDirectionAt(before, PixelToWindow(before, px, py));
    return PlaceKeepingHeading(after, g, SurfaceUnder(PixelToWindow(after, px, py)));
}

ViewAngles NorthUpAngles(const ViewState& view)
{
    // The globe point at the centre is the first row of the rotation.
    const Matrix m = ViewRotation(view.spinAngle, view.tiltAngle, view.twistAngle);
    const double lat = std::asin(std::clamp(m[0][2], -1.0, 1.0));
    const double lon = std::atan2(m[0][1], m[0][0]);
    return {static_cast<float>(NearestTurn(-lon, view.spinAngle)), static_cast<float>(-lat), 0};
}

double NorthHeadingDegrees(const ViewState& view)
{
    return Heading(ViewRotation(view.spinAngle, view.tiltAngle, view.twistAngle)) * 180 / std::numbers::pi;
}

bool JustOutsideRim(const ViewState& view, int px, int py)
{
    const WindowPoint w = PixelToWindow(view, px, py);
    const double kmPerPixel = 2 * view.halfHeight / (Screen::kHeight - 1);
    const double r = std::hypot(w.x, w.y);
    return r >= kRadius && r < kRadius + kRimBandPixels * kmPerPixel;
}
