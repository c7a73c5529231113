// Fixed-point orthographic projection. The matrix is rebuilt in floating point
// only when an angle changes; every point is then turned with three 16 x 32-bit
// products, one 32-bit sum and one truncating division per coordinate.

#include "view/view_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <utility>

#include "geometry/fixed_math.h"
#include "screen/display.h"
#include "screen/key_services.h"
#include "view/globe_scene.h"
#include "view/grid.h"

// Projects the globe orthographically in whole kilometres and works out what the window shows. The
// three angles become a rotation matrix scaled by 4096; ToView applies it to globe points and
// ToGlobe undoes it, while SetMagnification turns the zoom into window half sizes and depth
// limits. EstimateVisibleRegion combines both into latitude and longitude bounds, so the matrix,
// the magnification, the world window and the centre must be up to date before it runs.
void BuildViewMatrix(ViewState& view, ViewMatrix& m)
{
    // The wrapped angle is stored back in the view, so repeated turning cannot make it grow; -pi/2
    // becomes 3 pi/2.
    view.spinAngle = view.spinAngle - kTwoPi * std::floor(view.spinAngle / kTwoPi);

    const int32_t cs = Scaled4096(std::cos(view.spinAngle));
    const int32_t ss = Scaled4096(std::sin(view.spinAngle));
    const int32_t cr = Scaled4096(std::cos(view.twistAngle));
    const int32_t sr = Scaled4096(std::sin(view.twistAngle));
    const int32_t ct = Scaled4096(std::cos(view.tiltAngle));
    const int32_t st = Scaled4096(std::sin(view.tiltAngle));
    m.cosSpin = cs;
    m.sinSpin = ss;
    m.cosTwist = cr;
    m.sinTwist = sr;
    m.cosTilt = ct;
    m.sinTilt = st;

    // The inner product is scaled back first: three factors of up to 4096 would reach 2^36, beyond
    // 32 bits, while two reach only 2^24. With all angles zero the diagonal is 4096 and latitude
    // 0, longitude 0 faces the viewer.
    m.m11 = Div4096(Mul32(cs, ct) + Mul32(st, Div4096(Mul32(sr, ss))));
    m.m12 = Div4096(Mul32(-ss, ct) + Mul32(cs, Div4096(Mul32(sr, st))));
    m.m13 = Div4096(Mul32(-cr, st));
    m.m21 = Div4096(Mul32(ss, cr));
    m.m22 = Div4096(Mul32(cs, cr));
    m.m23 = sr;
    m.m31 = Div4096(Mul32(cs, st) - Mul32(ss, Div4096(Mul32(sr, ct))));
    m.m32 = Div4096(Mul32(-ss, st) - Mul32(cs, Div4096(Mul32(sr, ct))));
    m.m33 = Div4096(Mul32(cr, ct));
}

// Positive depth points towards the viewer, so a negative one marks the far half of the globe.
ViewPoint ToView(const ViewMatrix& m, GlobePoint p)
{
    // clang-format off
    return {RotateRow(m.m11, m.m12, m.m13, p.x, p.y, p.z),
            RotateRow(m.m21, m.m22, m.m23, p.x, p.y, p.z),
            RotateRow(m.m31, m.m32, m.m33, p.x, p.y, p.z)};
    // clang-format on
}

// For points already turned by the spin, as SpinXY does with the matrix's cosSpin and sinSpin;
// only twist and tilt remain. The poles can be passed directly because the spin leaves the polar
// axis in place.
ViewPoint ToViewSpun(const ViewMatrix& m, int16_t x, int16_t y, int16_t z)
{
    const int32_t cr = m.cosTwist, sr = m.sinTwist, ct = m.cosTilt, st = m.sinTilt;
    // With twist 0 the north pole keeps t at one radius; a tilt of 30 degrees then gives it a
    // depth of minus half a radius, so positive tilt tips it away from the viewer.
    const int16_t t = Low16(Div4096(Add32(Mul32(z, cr), -Mul32(y, sr))));
    ViewPoint v;
    v.depth = Low16(Div4096(Add32(Mul32(x, ct), -Mul32(t, st))));
    v.screenX = Low16(Div4096(Add32(Mul32(y, cr), Mul32(z, sr))));
    v.screenY = Low16(Div4096(Add32(Mul32(x, st), Mul32(t, ct))));
    return v;
}

// The inverse of a rotation is its transpose, so the columns of the matrix serve as rows here.
// Whole-number results mean a round trip through ToView may not return exactly the same point.
GlobePoint ToGlobe(const ViewMatrix& m, ViewPoint v)
{
    return {RotateRow(m.m11, m.m21, m.m31, v.depth, v.screenX, v.screenY),
            RotateRow(m.m12, m.m22, m.m32, v.depth, v.screenX, v.screenY),
            RotateRow(m.m13, m.m23, m.m33, v.depth, v.screenX, v.screenY)};
}

GlobePoint SpinXY(int32_t c, int32_t s, GlobePoint p)
{
    return {Low16(Div4096(Add32(Mul32(p.x, c), -Mul32(p.y, s)))), Low16(Div4096(Add32(Mul32(p.x, s), Mul32(p.y, c)))),
            p.z};
}

MeridianBounds MeridianWindows(float lonMin, float lonMax, float centreLon)
{
    const int s = Sgn(lonMin) + Sgn(lonMax) + Sgn(centreLon);
    MeridianBounds w{};
    if (s >= 2) {
        w.eastFrom = lonMin;
        w.eastTo = lonMax;
        if (w.eastFrom > w.eastTo) std::swap(w.eastFrom, w.eastTo);
        w.a = 0;
        w.b = 0;
    } else if (s <= -2) {
        w.eastFrom = 0;
        w.eastTo = 0;
        w.a = lonMin;
        w.b = lonMax;
        if (w.a < w.b) std::swap(w.a, w.b);
    } else {
        w.eastFrom = 0;
        w.eastTo = 180;
        w.a = 0;
        w.b = -180;
        // The window spans a meridian: the date line when the centre is
        // nearer to it than to 0, else 0.
        const float east = lonMin > 0 ? lonMin : lonMax;
        const float west = lonMin > 0 ? lonMax : lonMin;
        if (180 - std::fabs(centreLon) <= 90) {
            w.eastFrom = east;
            w.a = west;
        } else {
            w.eastTo = east;
            w.b = west;
        }
    }
    return w;
}

// ---------------------------------------------------------------------------
// The world window and what it shows

void SetNormalWindow(GlobeScene& s)
{
    s.screen.SetWorldWindow(-s.view.halfWidth, -s.view.halfHeight, s.view.halfWidth, s.view.halfHeight);
}

void SetMagnification(GlobeScene& s, float& magnification)
{
    if (magnification > s.store.map.maxMagnification) {
        magnification = s.store.map.maxMagnification;
    } else if (magnification < 0.05f) {
        magnification = 0.05f;
    }
    ViewState& v = s.view;
    v.invMagnification = 1 / magnification;
    v.halfHeight = v.invMagnification * kEarthRadiusKm;
    v.halfWidth = v.halfHeight * v.aspect;
    v.halfDiagonal = std::sqrt(v.halfWidth * v.halfWidth + v.halfHeight * v.halfHeight);

    if (v.halfDiagonal >= kEarthRadiusKm) {
        // The globe's edge is in the window.
        v.limbDepth = 500;
        v.cullDepth = -500;
        v.labelSize = 9;
    } else {
        // The whole window lies on the globe: reference depth is the sphere
        // under the window corners.
        v.limbDepth = static_cast<int16_t>(Nint(std::sqrt(kEarthRadiusSquared - v.halfDiagonal * v.halfDiagonal)));
        v.cullDepth = static_cast<float>(v.limbDepth - 500);
        v.labelSize = 12;
    }
    SetNormalWindow(s);
    v.stepAngle = v.invMagnification * 5;
    if (s.gridAuto) AutoGridSpacing(s, magnification);
}

namespace {

// Latitude of the sphere point under the window edge below (or above) a pole.
float EdgeLatitude(const GlobeScene& s, int16_t screenX, int32_t edgeY, int32_t hh)
{
    const float e2 =
        static_cast<float>(kEarthRadiusSquared) - static_cast<float>(Mul32(screenX, screenX)) - static_cast<float>(hh);
    const int16_t e = static_cast<int16_t>(Nint(SqrtClamped(e2)));
    return GlobePointToLatLon(ToGlobe(s.matrix, ViewPoint{e, screenX, Low16(edgeY)})).lat;
}

bool OnScreen(const GlobeScene& s, ViewPoint v) { return s.screen.ReadPixel(v.screenX, v.screenY) >= 0; }

// The window's half sizes, their squares and the depth of the sphere
// under its corners, rounded as the projection rounds.
struct WindowExtent {
    int32_t ww, hh;
    int16_t depth, w, h;
};

WindowExtent ExtentOf(const ViewState& v)
{
    const int32_t ww = Nint(v.halfWidth * v.halfWidth);
    const int32_t hh = Nint(v.halfHeight * v.halfHeight);
    const int32_t depthSquared = std::max<int32_t>(0, kEarthRadiusSquared - ww - hh);
    const int16_t d = static_cast<int16_t>(Nint(std::sqrt(static_cast<float>(depthSquared))));
    return {ww, hh, d, static_cast<int16_t>(Nint(v.halfWidth)), static_cast<int16_t>(Nint(v.halfHeight))};
}

// Corners 1..4: upper right, upper left, lower left, lower right.
std::array<LatLon, 4> CornerLatLons(const ViewMatrix& m, const WindowExtent& e)
{
    const auto w = e.w, h = e.h, minusW = static_cast<int16_t>(-e.w), minusH = static_cast<int16_t>(-e.h);
    const std::array<ViewPoint, 4> cornerViews = {ViewPoint{e.depth, w, h}, ViewPoint{e.depth, minusW, h},
                                                  ViewPoint{e.depth, minusW, minusH}, ViewPoint{e.depth, w, minusH}};
    std::array<LatLon, 4> corner{};
    for (size_t k = 0; k < corner.size(); ++k) {
        corner[k] = GlobePointToLatLon(ToGlobe(m, cornerViews[k]));
    }
    return corner;
}

// The lowest and highest visible latitudes: a pole in front in the window,
// else the window edge below (above) it or the lowest (highest) corner.
void EstimateLatitudes(GlobeScene& s, const WindowExtent& e, const std::array<LatLon, 4>& corner, ViewPoint south,
                       ViewPoint north)
{
    ViewState& v = s.view;
    if (e.ww + e.hh > kEarthRadiusSquared) {
        v.visLatMin = std::max(v.centreLat - 90, -90.0f);
        v.visLatMax = std::min(v.centreLat + 90, 90.0f);
        return;
    }
    if (OnScreen(s, south) && south.depth > 0) {
        v.visLatMin = -90;
    } else {
        v.visLatMin = EdgeLatitude(s, south.screenX, -e.h, e.hh);
        for (const LatLon& c : corner) v.visLatMin = std::min(v.visLatMin, c.lat);
    }
    if (OnScreen(s, north) && north.depth > 0) {
        v.visLatMax = 90;
    } else {
        v.visLatMax = EdgeLatitude(s, north.screenX, e.h, e.hh);
        for (const LatLon& c : corner) v.visLatMax = std::max(v.visLatMax, c.lat);
    }
}

// The longitudes of the widest corner pair, lower first: they span the
// visible longitudes.
std::pair<float, float> WidestCornerLongitudes(const std::array<LatLon, 4>& corner)
{
    constexpr std::array<std::pair<int, int>, 6> kPairs = {std::pair{0, 2}, std::pair{3, 1}, std::pair{0, 1},
                                                           std::pair{3, 2}, std::pair{2, 1}, std::pair{3, 0}};
    float widest = -1;
    std::pair<int, int> chosen = kPairs[0];
    for (const auto& pair : kPairs) {
        float dLon = std::fabs(corner[pair.first].lon - corner[pair.second].lon);
        if (dLon > 180) dLon = 360 - dLon;
        if (dLon > widest) {
            widest = dLon;
            chosen = pair;
        }
    }
    const float first = corner[chosen.first].lon, second = corner[chosen.second].lon;
    return first > second ? std::pair{second, first} : std::pair{first, second};
}

}  // namespace

void EstimateVisibleRegion(GlobeScene& s)
{
    ViewState& v = s.view;
    v.eastFrom = 0;
    v.eastTo = 360.1f;
    v.visLonMin = -180;
    v.visLonMax = 180;
    if (v.magnification <= 2) return;

    const WindowExtent extent = ExtentOf(v);
    const std::array<LatLon, 4> corner = CornerLatLons(s.matrix, extent);
    const ViewPoint south = ToViewSpun(s.matrix, 0, 0, -kEarthRadiusKm);
    const ViewPoint north = ToViewSpun(s.matrix, 0, 0, kEarthRadiusKm);
    EstimateLatitudes(s, extent, corner, south, north);

    // A pole in the window means every meridian can show.
    if (OnScreen(s, south) || OnScreen(s, north)) return;

    std::tie(v.visLonMin, v.visLonMax) = WidestCornerLongitudes(corner);
    const MeridianBounds m = MeridianWindows(v.visLonMin, v.visLonMax, v.centreLon);
    v.eastFrom = m.eastFrom;
    v.eastTo = m.eastTo;
    v.westFrom = 180 - m.a;
    v.westTo = 180 - m.b;
}

void Rescale(GlobeScene& s)
{
    StatusLine(s.screen);
    s.screen.PrintText(" ... just a moment");
    SetMagnification(s, s.view.magnification);
}
