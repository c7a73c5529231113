// The mouse's geometry checked against the projection the map is drawn
// with: whatever pixel a point is taken from and whatever pixel it is
// dragged to, the fixed-point view then shows it there.

#include "view/pointer_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geometry/fixed_math.h"
#include "screen/display.h"
#include "screen/headless/headless_backend.h"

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

ViewState Turned(ViewState view, const ViewAngles& angles)
{
    view.spinAngle = angles.spinAngle;
    view.tiltAngle = angles.tiltAngle;
    view.twistAngle = angles.twistAngle;
    return view;
}

TEST(PointerGeometry, APointTakenAtOnePixelIsShownAtAnotherWithNorthKeptItsWay)
{
    const struct {
        ViewState view;
        Pixel from, to;
        bool reached;
    } cases[] = {
        {View(90, -30, 10, 0.83333f), {320, 175}, {420, 175}, true},  // the first view, east
        {View(90, -30, 10, 0.83333f), {300, 100}, {250, 210}, true},
        {View(90, -30, 10, 0.83333f), {260, 110}, {380, 110}, true},  // sideways near the top
        {View(0, 0, 0, 1), {320, 175}, {320, 60}, true},              // up to the north
        {View(-2.35f, -48.85f, 0, 12), {100, 300}, {500, 40}, true},  // Paris, at the map's highest zoom
        {View(200, 70, -35, 2.5f), {330, 160}, {360, 220}, true},     // twisted, near the pole
        // Twisted so far that no turn of that heading brings the point
        // there: it stops at the rim, and north still keeps its way.
        {View(10, 20, 60, 1.7f), {200, 200}, {420, 120}, false},
    };
    for (const auto& c : cases) {
        const auto point = GlobePointAtPixel(c.view, c.from.x, c.from.y);
        ASSERT_TRUE(point.has_value());
        ExpectShownAt(c.view, *point, c.from.x, c.from.y, "taken");
        const ViewState turned = Turned(c.view, AnglesPuttingPointAt(c.view, *point, c.to.x, c.to.y));
        if (c.reached) ExpectShownAt(turned, *point, c.to.x, c.to.y, "moved");
        EXPECT_NEAR(NorthHeadingDegrees(turned), NorthHeadingDegrees(c.view), 1e-3);
    }
}

TEST(PointerGeometry, ADragOverThePoleStopsShortOfItAndNorthStaysUp)
{
    const ViewState view = View(0, -60, 0, 0.83333f);
    const auto point = GlobePointAtPixel(view, 320, 100);
    ASSERT_TRUE(point.has_value());
    const ViewState turned = Turned(view, AnglesPuttingPointAt(view, *point, 320, 330));
    EXPECT_NEAR(NorthHeadingDegrees(turned), 0, 1e-3);
    EXPECT_NEAR(turned.tiltAngle, -std::numbers::pi / 2, 0.01);
}

TEST(PointerGeometry, AZoomKeepsThePointUnderThePixel)
{
    for (const ViewState& view : {View(90, -30, 10, 0.83333f), View(-2.35f, -48.85f, 0, 9.6f)}) {
        for (const float factor : {1.25f, 0.8f, 1.25f * 1.25f * 1.25f}) {
            // Pixels that stay on the globe when it shrinks.
            for (const Pixel pixel : {Pixel{320, 175}, Pixel{380, 140}, Pixel{280, 230}}) {
                const auto point = GlobePointAtPixel(view, pixel.x, pixel.y);
                ASSERT_TRUE(point.has_value());
                ViewState zoomed = View(0, 0, 0, view.magnification * factor);
                zoomed = Turned(zoomed, {view.spinAngle, view.tiltAngle, view.twistAngle});
                zoomed = Turned(zoomed, AnglesKeepingPixel(view, zoomed, pixel.x, pixel.y));
                ExpectShownAt(zoomed, *point, pixel.x, pixel.y, "zoomed");
                EXPECT_NEAR(NorthHeadingDegrees(zoomed), NorthHeadingDegrees(view), 1e-3);
            }
        }
    }
}

TEST(PointerGeometry, NorthUpKeepsTheCentre)
{
    for (const ViewState& view : {View(90, -30, 10, 0.83333f), View(200, 70, -35, 2.5f), View(10, 120, 60, 1.7f)}) {
        const ViewState upright = Turned(view, NorthUpAngles(view));
        EXPECT_EQ(upright.twistAngle, 0);
        EXPECT_NEAR(NorthHeadingDegrees(upright), 0, 1e-3);
        ViewMatrix before, after;
        ViewState v = view, u = upright;
        BuildViewMatrix(v, before);
        BuildViewMatrix(u, after);
        const GlobePoint centre = ToGlobe(before, ViewPoint{kEarthRadiusKm, 0, 0});
        const GlobePoint kept = ToGlobe(after, ViewPoint{kEarthRadiusKm, 0, 0});
        EXPECT_NEAR(kept.x, centre.x, 4);
        EXPECT_NEAR(kept.y, centre.y, 4);
        EXPECT_NEAR(kept.z, centre.z, 4);
    }
}

TEST(PointerGeometry, TheRimBandLiesJustOutsideTheGlobe)
{
    // The first view's globe is 145 pixels high from its centre.
    const ViewState view = View(0, 0, 0, 0.83333f);
    EXPECT_FALSE(JustOutsideRim(view, 320, 175 - 140));  // on the globe
    EXPECT_TRUE(JustOutsideRim(view, 320, 175 - 150));
    EXPECT_TRUE(JustOutsideRim(view, 320, 175 + 155));
    EXPECT_FALSE(JustOutsideRim(view, 320, 175 - 170));
    EXPECT_FALSE(JustOutsideRim(view, 5, 5));
}

TEST(PointerGeometry, OffTheGlobeThereIsNothingToTakeAndThePointStopsAtTheRim)
{
    const ViewState view = View(0, 0, 0, 0.83333f);
    EXPECT_FALSE(GlobePointAtPixel(view, 0, 0).has_value());
    EXPECT_FALSE(GlobePointAtPixel(view, 5, 175).has_value());

    // Dragged far to the left, the centre point goes to the left rim.
    const GlobePoint centre{kEarthRadiusKm, 0, 0};
    ViewState turned = Turned(view, AnglesPuttingPointAt(view, centre, 5, 175));
    ViewMatrix m;
    BuildViewMatrix(turned, m);
    const ViewPoint v = ToView(m, centre);
    EXPECT_NEAR(v.depth, 0, 10);
    EXPECT_NEAR(v.screenX, -kEarthRadiusKm, 10);
    EXPECT_NEAR(v.screenY, 0, 30);  // the pixel row lies a little below the middle
}

}  // namespace
