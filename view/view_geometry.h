#pragma once
// The view: an orthographic projection in fixed point. A rotation matrix
// scaled by 4096 turns GlobePoints into ViewPoints; the magnification only
// widens or narrows the world window.

#include <cmath>
#include <cstdint>

#include "geometry/globe_point.h"
#include "geometry/lat_lon.h"
#include "mapdata/map_data.h"

class Screen;
struct GlobeScene;

struct ViewMatrix {
    int32_t m11 = 4096, m12 = 0, m13 = 0;
    int32_t m21 = 0, m22 = 4096, m23 = 0;
    int32_t m31 = 0, m32 = 0, m33 = 4096;
    int32_t cosSpin = 4096, sinSpin = 0;
    int32_t cosTwist = 4096, sinTwist = 0;
    int32_t cosTilt = 4096, sinTilt = 0;
};

struct ViewState {
    float spinAngle = 0;   // radians
    float tiltAngle = 0;   // radians
    float twistAngle = 0;  // radians
    float centreLat = 0;   // degrees
    float centreLon = 0;   // degrees
    float magnification = 0.83333f;
    float aspect = 1.3175676f;
    float invMagnification = 1;
    float halfWidth = 0, halfHeight = 0, halfDiagonal = 0;  // km
    int16_t limbDepth = 500;
    float cullDepth = -500;
    int16_t labelSize = 9;
    float stepAngle = 5;  // degrees
    float visLatMin = -90, visLatMax = 90, visLonMin = -180, visLonMax = 180;
    float eastFrom = 0, eastTo = 360.1f, westFrom = 0, westTo = 0;
};

void BuildViewMatrix(ViewState& view, ViewMatrix& m);
ViewPoint ToView(const ViewMatrix& m, GlobePoint p);
ViewPoint ToViewSpun(const ViewMatrix& m, int16_t x, int16_t y, int16_t z);
GlobePoint ToGlobe(const ViewMatrix& m, ViewPoint v);
GlobePoint SpinXY(int32_t c, int32_t s, GlobePoint p);

// Clamps `magnification` in place to 0.05 .. maxMagnification, sets the
// derived fields and the world window, and runs the automatic grid spacing
// when gridAuto is on.
void SetMagnification(GlobeScene& s, float& magnification);
void EstimateVisibleRegion(GlobeScene& s);
struct MeridianBounds {
    float eastFrom, eastTo, a, b;
};
MeridianBounds MeridianWindows(float lonMin, float lonMax, float centreLon);

// StatusLine, " ... just a moment", SetMagnification(s.view.magnification).
void Rescale(GlobeScene& s);
// The normal window (-halfWidth, -halfHeight)-(halfWidth, halfHeight).
void SetNormalWindow(GlobeScene& s);
