// The night side and the route of a distance as a user meets them: keys
// typed into the real program on the headless backend, the pictures
// checked against the geometry of the view the program ended with.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "app/utc_option.h"
#include "tests/shell/shell_fixture.h"
#include "view/solar_position.h"

namespace {

using shell_test::ProgramRun;
using shell_test::RunOptions;
using shell_test::ShellTest;

// Pixel rows between the title row and the status line.
constexpr int kTop = Screen::kCellHeight;
// kMenuRow counts from 1, so this is the first pixel row of the status line itself. The loops stop
// before it with y < kBottom.
constexpr int kBottom = (kMenuRow - 1) * Screen::kCellHeight;

// Options for a run whose clock stands still at the given time. The text is parsed once, here, and
// must be valid because the result is dereferenced at once. However long the keys wait, the Sun
// does not move.
RunOptions At(const char* utc)
{
    RunOptions options;
    options.utcNow = [t = *ParseUtcText(utc)] { return t; };
    return options;
}

// The view's unit vector through a pixel, in globe axes; nothing off the
// globe.
std::optional<std::array<double, 3>> GlobeUnder(const ProgramRun& run, int x, int y)
{
    const double u = run.screen.PixelToWorld(static_cast<float>(x), Axis::X) / kEarthRadiusKm;
    const double v = run.screen.PixelToWorld(static_cast<float>(y), Axis::Y) / kEarthRadiusKm;
    // On the unit sphere u, v and the depth d satisfy u² + v² + d² = 1. With u = 0.6 and v = 0 the
    // depth is 0.8; a negative remainder means the pixel lies outside the disc.
    const double dd = 1 - u * u - v * v;
    if (dd < 0) return std::nullopt;
    const double d = std::sqrt(dd);
    const ViewMatrix& m = run.s.scene.matrix;
    // The matrix turns globe axes into view axes, scaled by 4096. Its inverse is its transpose, so
    // the indices run down the columns here, while FrontArc uses the same matrix along its rows.
    return std::array<double, 3>{(m.m11 * d + m.m21 * u + m.m31 * v) / 4096, (m.m12 * d + m.m22 * u + m.m32 * v) / 4096,
                                 (m.m13 * d + m.m23 * u + m.m33 * v) / 4096};
}

using NightSideKey = ShellTest;

TEST_F(NightSideKey, DarkensTheNightSideAndOnlyIt)
{
    // A solstice, an equinox and a time near midnight UTC.
    for (const char* utc : {"2025-06-21T02:42:00Z", "2025-09-22T18:19:00Z", "2025-12-31T23:58:00Z"}) {
        // Both runs must end with the same view, since the pictures are compared pixel by pixel
        // and N is the one difference between them.
        const auto off = RunKeys("Enter wait:3000", At(utc));
        const auto on = RunKeys("Enter wait:3000 N", At(utc));
        EXPECT_EQ(on->Row(25), "Night side is ON") << utc;
        EXPECT_EQ(on->s.scene.nightSideOn, 1);
        const SunDirection sun = SunDirectionAt(*ParseUtcText(utc));
        int changed = 0, changedAtNight = 0, nightFill = 0, nightFillChanged = 0;
        for (int y = kTop; y < kBottom; ++y)
            for (int x = 0; x < Screen::kWidth; ++x) {
                const auto p = GlobeUnder(*on, x, y);
                // The product with the Sun's direction is the sine of its altitude at that point,
                // negative below the horizon. Pixels off the globe count as not night, so a change
                // out there counts against the test.
                const bool night = p && (*p)[0] * sun.x + (*p)[1] * sun.y + (*p)[2] * sun.z < 0;
                const int before = off->Pixel(x, y);
                const bool differs = before != on->Pixel(x, y);
                changed += differs;
                changedAtNight += differs && night;
                // Only plain water and land are required to darken; lines and lettering on the
                // night side may keep their attributes.
                if (night && (before == kWaterAttr || before == kLandAttr)) {
                    ++nightFill;
                    nightFillChanged += differs;
                }
            }
        // Without this a picture that hardly changed could satisfy the two ratios below.
        ASSERT_GT(changed, 1000) << utc;
        // The first ratio catches darkening on the day side, the second catches night left bright.
        // Both leave some room, as pixels along the terminator may round either way.
        EXPECT_GE(changedAtNight, 0.98 * changed) << utc;
        EXPECT_GE(nightFillChanged, 0.90 * nightFill) << utc;
    }
}

TEST_F(NightSideKey, SecondPressGivesTheDayPictureBack)
{
    const auto off = RunKeys("Enter wait:3000", At("2025-03-20T12:00:00Z"));
    // The lower-case n switches the night side on and the capital N switches it off, so this also
    // shows that both spellings work.
    const auto twice = RunKeys("Enter wait:3000 n wait:2000 N", At("2025-03-20T12:00:00Z"));
    EXPECT_EQ(twice->Row(25), "Night side is OFF");
    for (int y = kTop; y < kBottom; ++y)
        for (int x = 0; x < Screen::kWidth; ++x) ASSERT_EQ(off->Pixel(x, y), twice->Pixel(x, y)) << x << "," << y;
}

// The rotation keeps the terminator where the Sun puts it: every frame
// turns the globe under a Sun that stays put.
TEST_F(NightSideKey, RotationFramesKeepTheTerminatorOnTheGlobe)
{
    const char* utc = "2025-03-20T12:00:00Z";
    // Three Lefts wrap to Special, Enter opens it and the next Enter takes Rotate, its first item.
    // The keys after that answer Rotate, and the last wait lets frames go by.
    const auto run =
        RunKeys("Enter wait:3000 N wait:2000 Esc Left Left Left Enter Enter Up Enter Enter wait:3000", At(utc));
    // On a globe at rest the checks below would say nothing about rotation frames.
    ASSERT_EQ(run->s.motionState, MotionState::Rotating);
    const SunDirection sun = SunDirectionAt(*ParseUtcText(utc));
    int day = 0, dayDark = 0, night = 0, nightLit = 0;
    for (int y = kTop; y < kBottom; ++y)
        for (int x = 0; x < Screen::kWidth; ++x) {
            const auto p = GlobeUnder(*run, x, y);
            if (!p) continue;
            const double altitudeSine = (*p)[0] * sun.x + (*p)[1] * sun.y + (*p)[2] * sun.z;
            const int a = run->Pixel(x, y);
            // Attributes are tested directly, as a turning globe has no day picture to compare
            // with. Points with a sine within 0.02 of zero, about 1.1 degrees either side of the
            // terminator, are left out.
            if (altitudeSine > 0.02) {
                ++day;
                dayDark += a == kNightWaterAttr || a == kNightLandAttr;
            }
            if (altitudeSine < -0.02) {
                ++night;
                nightLit += a == kWaterAttr || a == kLandAttr;
            }
        }
    ASSERT_GT(day, 1000);
    ASSERT_GT(night, 1000);
    EXPECT_LT(dayDark, 0.01 * day);
    EXPECT_LT(nightLit, 0.01 * night);
}

// --- The route -------------------------------------------------------------

// Special, Distance, both places by coordinates, Esc out of the menus.
std::string RouteKeys(int lat1, int lon1, int lat2, int lon2)
{
    // Keys for one place, starting from the menu of place sources: two Rights reach the
    // coordinates, CtrlY empties each field before the number is typed, and the last Enter accepts
    // the name offered.
    auto place = [](int lat, int lon) {
        return "Right Right Enter CtrlY '" + std::to_string(lat) + "' Enter CtrlY '" + std::to_string(lon) +
               "' Enter Enter ";
    };
    // After the first place the Distance menu is back on Place1, so one Right reaches Place2. The
    // three Escs leave Distance, Special and the top bar in turn.
    return "Enter wait:3000 Esc Left Left Left Enter Right Right Right Enter Enter " + place(lat1, lon1) +
           "Right Enter " + place(lat2, lon2) + "Esc Esc Esc wait:3000";
}

struct PixelSet {
    std::set<std::pair<int, int>> at;
    // Searches a square, not a circle: radius 2 looks at 5 by 5 pixels, corners included.
    bool Near(int x, int y, int radius) const
    {
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
                if (at.count({x + dx, y + dy})) return true;
        return false;
    }
};

// The pixels of the great circle's arc that face the viewer, finely
// sampled, and those of its two ends.
PixelSet FrontArc(const ProgramRun& run, float lat1, float lon1, float lat2, float lon2, PixelSet& ends)
{
    auto unit = [](double lat, double lon) {
        lat *= M_PI / 180;
        lon *= M_PI / 180;
        return std::array<double, 3>{std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
    };
    const auto a = unit(lat1, lon1), b = unit(lat2, lon2);
    // The weights below divide by the sine of this angle, so the two places may be neither the
    // same nor exactly opposite each other.
    const double angle = std::acos(a[0] * b[0] + a[1] * b[1] + a[2] * b[2]);
    const ViewMatrix& m = run.s.scene.matrix;
    PixelSet arc;
    constexpr int kSamples = 4000;
    for (int i = 0; i <= kSamples; ++i) {
        const double t = angle * i / kSamples;
        // Weights that move along the great circle at even speed: 1 and 0 at the start, 0 and 1 at
        // the end. For places 90 degrees apart both are about 0.707 halfway, which keeps the point
        // on the unit sphere.
        const double wa = std::sin(angle - t) / std::sin(angle), wb = std::sin(t) / std::sin(angle);
        const double g[3] = {wa * a[0] + wb * b[0], wa * a[1] + wb * b[1], wa * a[2] + wb * b[2]};
        const double depth = (m.m11 * g[0] + m.m12 * g[1] + m.m13 * g[2]) / 4096;
        // A negative depth is the far side of the globe. An end that lies there is skipped as
        // well, so it allows no stray pixels near it.
        if (depth < 0) continue;
        const double x = kEarthRadiusKm * (m.m21 * g[0] + m.m22 * g[1] + m.m23 * g[2]) / 4096;
        const double y = kEarthRadiusKm * (m.m31 * g[0] + m.m32 * g[1] + m.m33 * g[2]) / 4096;
        const std::pair<int, int> pixel{
            static_cast<int>(std::lround(run.screen.WorldToPixel(static_cast<float>(x), Axis::X))),
            static_cast<int>(std::lround(run.screen.WorldToPixel(static_cast<float>(y), Axis::Y)))};
        // Neighbouring samples often round to the same pixel; the set keeps one of them, so the
        // coverage below counts pixels and not samples.
        arc.at.insert(pixel);
        if (i == 0 || i == kSamples) ends.at.insert(pixel);
    }
    return arc;
}

using DistanceRoute = ShellTest;

TEST_F(DistanceRoute, FollowsTheGreatCircleWhereItFacesTheViewer)
{
    struct Case {
        int lat1, lon1, lat2, lon2;
    };
    const Case cases[] = {
        {10, -120, 45, -60},  // wholly in front of the first view
        {20, -90, 20, 120},   // over the pole and on behind the globe
    };
    for (const Case& c : cases) {
        const auto run = RunKeys(RouteKeys(c.lat1, c.lon1, c.lat2, c.lon2));
        // rfind with position 0 can match only at the start of the row, which makes this a test
        // for the prefix.
        EXPECT_EQ(run->Row(1).rfind(" Seperation Between Place 1 & Place 2 is", 0), 0u) << run->Row(1);
        PixelSet ends;
        const PixelSet arc = FrontArc(*run, c.lat1, c.lon1, c.lat2, c.lon2, ends);
        PixelSet route;
        for (int y = kTop; y < kBottom; ++y)
            for (int x = 0; x < Screen::kWidth; ++x)
                if (run->Pixel(x, y) == kRouteAttr) route.at.insert({x, y});
        // With no route pixels at all, the count of stray ones would be 0 and pass.
        ASSERT_FALSE(route.at.empty());
        int astray = 0;
        // A route pixel is astray when it is more than 2 pixels from the arc and more than 7 from
        // a visible end. A line drawn for the hidden half would show up here.
        for (const auto& [x, y] : route.at) astray += !arc.Near(x, y, 2) && !ends.Near(x, y, 7);
        int covered = 0;
        // The opposite direction: this finds gaps, which the stray count cannot see.
        for (const auto& [x, y] : arc.at) covered += route.Near(x, y, 1);
        EXPECT_EQ(astray, 0) << c.lat1 << "," << c.lon1 << " to " << c.lat2 << "," << c.lon2;
        EXPECT_GE(covered, 0.9 * static_cast<double>(arc.at.size())) << c.lat1 << "," << c.lon1;
    }
}

TEST_F(DistanceRoute, ChoosingDistanceAgainAndLeavingTakesItOff)
{
    const std::string keys = RouteKeys(10, -120, 45, -60);
    const auto shown = RunKeys(keys);
    ASSERT_GT(shown->CountVisible(kRouteAttr), 100);
    // The same three Lefts work again because closing the bar had put the highlight back on Find.
    // Entering Distance and leaving without a choice is enough to remove both the route and the
    // line of text.
    const auto off = RunKeys(keys + " Esc Left Left Left Enter Right Right Right Enter Esc Esc Esc wait:3000");
    EXPECT_EQ(off->CountVisible(kRouteAttr), 0);
    EXPECT_EQ(off->Row(1), "");
    // A new distance replaces it.
    const auto moved = RunKeys(keys +
                               " Esc Left Left Left Enter Right Right Right Enter Right Enter Right Right Enter "
                               "CtrlY '-20' Enter CtrlY '-50' Enter Enter Esc Esc Esc wait:3000");
    EXPECT_NE(moved->Row(1), shown->Row(1));
    EXPECT_TRUE(moved->s.scene.route.has_value());
    EXPECT_EQ(moved->s.scene.route->toLat, -20);
}

}  // namespace
