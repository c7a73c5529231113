#pragma once
// What lies under a pixel of the screen, and how to turn the globe so that
// a point of it comes to lie under another pixel: the geometry behind the
// mouse. Pixels are those of the normal world window of the view.

#include <optional>

#include "geometry/globe_point.h"
#include "view/view_geometry.h"

// The world-window position (km, y up) of the centre of a pixel.
struct WindowPoint {
    double x = 0;
    double y = 0;
};
WindowPoint PixelToWindow(const ViewState& view, int px, int py);

// The globe point seen at a pixel; none when the pixel is off the globe.
std::optional<GlobePoint> GlobePointAtPixel(const ViewState& view, int px, int py);

struct ViewAngles {
    float spinAngle = 0;  // radians
    float tiltAngle = 0;
    float twistAngle = 0;
};

// The angles that put `point` under the pixel and keep the way north
// points at the centre of the screen: the globe turns and tilts, it never
// twists. The tilt is the solution nearest the current one; where no turn
// of that heading puts the point there, it comes as near as it can. A
// pixel off the globe counts as the nearest point of its rim.
ViewAngles AnglesPuttingPointAt(const ViewState& view, GlobePoint point, int px, int py);

// After a zoom from `before` to `after` (the same angles, another
// magnification): the angles that keep the globe point seen at the pixel
// in `before` under it, north kept as a drag keeps it.
ViewAngles AnglesKeepingPixel(const ViewState& before, const ViewState& after, int px, int py);

// The same centre with north straight up (twist 0).
ViewAngles NorthUpAngles(const ViewState& view);

// Degrees clockwise from straight up in which north points at the centre
// of the screen.
double NorthHeadingDegrees(const ViewState& view);

// A pixel off the globe within kRimBandPixels of its rim.
inline constexpr int kRimBandPixels = 16;
bool JustOutsideRim(const ViewState& view, int px, int py);
