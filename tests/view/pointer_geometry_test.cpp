// The mouse's geometry checked against the projection the map is drawn
// with: whatever pixel a point is taken from and whatever pixel it is
// dragged to, the fixed-point view then shows it there.

#include "view/pointer_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "screen/display.h"
#include "screen/headless_backend.h"
#include "view/fixed_math.h"

namespace {

ViewState View(float spinDeg, float tiltDeg, float twistDeg, float magnification)
{
    ViewState view;
    view.spinAngle = static_cast<float>(spinDeg * kDegToRad);
    view.tiltAngle = static_cast<float>(tiltDeg * kDegToRad);
    view.twistAngle = static_cast<float>(twistDeg * kDegToRad);
    view.magnification = magnification;
    view.halfHeight = kEarthRadiusKm / magnification;
    view.halfWidth = view.halfHeight * view.aspect;
    return view;
}

// Where the drawing puts `point` against where the pixel is, in km.
void ExpectShownAt(ViewState view, GlobePoint point, int px, int py, const std::string& what)
{
    HeadlessBackend backend;
    Screen screen(backend);
    screen.SetWorldWindow(-view.halfWidth, -view.halfHeight, view.halfWidth, view.halfHeight);
    ViewMatrix m;
    BuildViewMatrix(view, m);
    const ViewPoint v = ToView(m, point);
    EXPECT_NEAR(v.screenX, screen.PixelToWorld(static_cast<float>(px), Axis::X), 3) << what;
    EXPECT_NEAR(v.screenY, screen.PixelToWorld(static_cast<float>(py), Axis::Y), 3) << what;
    EXPECT_GT(v.depth, 0) << what;
}

struct Pixel {
    int x, y;
};

TEST(PointerGeometry, APointTakenAtOnePixelIsShownAtAnother)
{
    const struct {
        ViewState view;
        Pixel from, to;
        bool keepsTwist;
    } cases[] = {
        {View(90, -30, 10, 0.83333f), {320, 175}, {420, 175}, true},  // the first view, east
        {View(90, -30, 10, 0.83333f), {300, 100}, {250, 260}, true},
        {View(0, 0, 0, 1), {320, 175}, {320, 60}, true},              // up to the north
        {View(-2.35f, -48.85f, 0, 12), {100, 300}, {500, 40}, true},  // Paris, at the map's highest zoom
        {View(200, 70, -35, 2.5f), {330, 160}, {360, 220}, true},     // twisted, near the pole
        // Twisted so far that no tilt brings the point there: the twist gives.
        {View(10, 20, 60, 1.7f), {200, 200}, {420, 120}, false},
    };
    for (const auto& c : cases) {
        const auto point = GlobePointAtPixel(c.view, c.from.x, c.from.y);
        ASSERT_TRUE(point.has_value());
        ExpectShownAt(c.view, *point, c.from.x, c.from.y, "taken");
        ViewState turned = c.view;
        const ViewAngles angles = AnglesPuttingPointAt(c.view, *point, c.to.x, c.to.y);
        turned.spinAngle = angles.spinAngle;
        turned.tiltAngle = angles.tiltAngle;
        turned.twistAngle = angles.twistAngle;
        ExpectShownAt(turned, *point, c.to.x, c.to.y, "moved");
        EXPECT_EQ(turned.twistAngle == c.view.twistAngle, c.keepsTwist);
    }
}

TEST(PointerGeometry, OffTheGlobeThereIsNothingToTakeAndThePointStopsAtTheRim)
{
    const ViewState view = View(0, 0, 0, 0.83333f);
    EXPECT_FALSE(GlobePointAtPixel(view, 0, 0).has_value());
    EXPECT_FALSE(GlobePointAtPixel(view, 5, 175).has_value());

    // Dragged far to the left, the centre point goes to the left rim.
    const GlobePoint centre{kEarthRadiusKm, 0, 0};
    const ViewAngles angles = AnglesPuttingPointAt(view, centre, 5, 175);
    ViewState turned = view;
    turned.spinAngle = angles.spinAngle;
    turned.tiltAngle = angles.tiltAngle;
    turned.twistAngle = angles.twistAngle;
    ViewMatrix m;
    BuildViewMatrix(turned, m);
    const ViewPoint v = ToView(m, centre);
    EXPECT_NEAR(v.depth, 0, 10);
    EXPECT_NEAR(v.screenX, -kEarthRadiusKm, 10);
    EXPECT_NEAR(v.screenY, 0, 30);  // the pixel row lies a little below the middle
}

}  // namespace
