#pragma once
// What lies under a pixel of the screen, and how to turn the globe so that
// a point of it comes to lie under another pixel: the geometry behind the
// mouse. Pixels are those of the normal world window of the view.

#include <optional>

#include "mapdata/globe_point.h"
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

// The angles that put `point` under the pixel. The twist is kept, as the
// arrow keys turn the globe, with the tilt the solution nearest the current
// one; only where a twisted view has no such solution does the globe turn
// the shortest way, twist and all. A pixel off the globe counts as the
// nearest point of its rim.
ViewAngles AnglesPuttingPointAt(const ViewState& view, GlobePoint point, int px, int py);
