// The detailed drawing: segment culling, the drawing order with its key
// checks, the background and the land and water colours.

#include "view/detailed_map.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "mapdata/map_file.h"
#include "screen/keys.h"
#include "tests/view/view_fixture.h"
#include "view/grid.h"

namespace view_test {
namespace {

class DetailedMap : public ViewTest {
protected:
    DetailedMap()
    {
        store.freeMemory = [] { return int64_t{1} << 30; };
        s.gridOn = false;
        s.latSpacing = s.lonSpacing = 40;
        BuildGridArrays(s);
        BuildMeridianTable(s);
    }

    // A ring through the corners, in steps of at most a degree and segments
    // of at most three, as the map files hold their coasts.
    static void AddRing(PolylineSet& set, std::initializer_list<LatLonDeg> corners)
    {
        std::vector<LatLonDeg> points;
        const std::vector<LatLonDeg> c(corners);
        for (size_t i = 0; i + 1 < c.size(); ++i) {
            const int steps = static_cast<int>(
                std::ceil(std::max(std::fabs(c[i + 1].first - c[i].first), std::fabs(c[i + 1].second - c[i].second))));
            for (int k = 0; k < steps; ++k)
                points.push_back({c[i].first + (c[i + 1].first - c[i].first) * k / steps,
                                  c[i].second + (c[i + 1].second - c[i].second) * k / steps});
        }
        points.push_back(c.back());
        for (size_t start = 0; start + 1 < points.size(); start += 3) {
            const size_t end = std::min(points.size() - 1, start + 3);
            set.segmentLength.push_back(static_cast<int16_t>(end - start + 1));
            for (size_t i = start; i <= end; ++i)
                set.points.push_back(LatLonToGlobePoint(points[i].first, points[i].second));
            ++set.segmentCount;
        }
    }

    // A small world: an ocean coast ring round a continent at the centre of
    // the view with a lake inside, an island in the lake, and a border
    // along the meridian 20 W. Coasts run with the land on their left:
    // counter-clockwise round land, clockwise round water.
    void SmallWorld()
    {
        AddRing(store.map.Class(LineClass::CoastA), {{-30, -30}, {-30, 30}, {30, 30}, {30, -30}, {-30, -30}});
        AddSegment(store.map.Class(LineClass::CoastB), {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}, {-10, -10}});
        AddSegment(store.map.Class(LineClass::CoastC), {{-3, -3}, {-3, 3}, {3, 3}, {3, -3}, {-3, -3}});
        AddSegment(store.map.Class(LineClass::Country), {{-25, -20}, {25, -20}});
    }
};

TEST_F(DetailedMap, SegmentsStartingBehindTheCullDepthAreSkippedWhole)
{
    // Both segments start on the far side and run to the front.
    AddSegment(store.map.Class(LineClass::River), {{0, 170}, {0, 120}, {0, 60}, {0, 0}});
    AddSegment(store.map.Class(LineClass::River), {{10, -175}, {10, -10}});
    DrawLineClass(s, LineClass::River, kRiverAttr);
    EXPECT_EQ(CountAttr(kRiverAttr), 0);

    // Starting just over the limb (depth above -500) draws it whole,
    // including the part behind the globe.
    store.map.Class(LineClass::River) = {};
    AddSegment(store.map.Class(LineClass::River), {{0, 93}, {0, 60}});
    DrawLineClass(s, LineClass::River, kRiverAttr);
    EXPECT_GT(CountAttr(kRiverAttr), 30);
}

TEST_F(DetailedMap, OnePointSegmentIsOnePixelAndEmptySegmentsUseNoPoints)
{
    PolylineSet& set = store.map.Class(LineClass::Country);
    set.segmentLength = {0, 1, 0};
    set.segmentCount = 3;
    set.points = {LatLonToGlobePoint(10, 20)};
    DrawLineClass(s, LineClass::Country, kCountryAttr);
    EXPECT_EQ(CountAttr(kCountryAttr), 1);
    EXPECT_EQ(AttrAt(10, 20), kCountryAttr);
}

TEST_F(DetailedMap, CountsBeyondTheLoadedPointsDrawOnlyWhatExists)
{
    PolylineSet& set = store.map.Class(LineClass::Country);
    set.segmentLength = {2, 500};
    set.segmentCount = 5;  // more than the lengths listed
    set.points = {LatLonToGlobePoint(0, 0), LatLonToGlobePoint(0, 10), LatLonToGlobePoint(0, 20)};
    DrawLineClass(s, LineClass::Country, kCountryAttr);
    EXPECT_EQ(AttrAt(0, 5), kCountryAttr);
    EXPECT_NE(AttrAt(0, 20), kCountryAttr);
}

// Lines are drawn in pixel coordinates for speed; the picture must be the
// one that drawing every line in world coordinates gives, and the window
// must be as before.
TEST_F(DetailedMap, LinesMatchWorldCoordinateDrawingAndKeepTheWindow)
{
    store.map.maxMagnification = 20;
    // At 12 most lines lie off the window, on one side or across it.
    for (const float mag : {0.83333f, 2.5f, 12.0f}) {
        Look(30, -90, mag, 10);
        PolylineSet& set = store.map.Class(LineClass::River);
        set = {};
        for (int k = 0; k < 60; ++k) {
            // Around the centre (30 N, 90 W): short, long and one-pixel lines.
            const float lat = 15 + k * 0.5f, lon = -110 + k * 0.7f;
            AddSegment(set, {{lat, lon}, {lat + 0.01f, lon + 0.03f}, {lat + 1.3f, lon + 2}, {lat - 4, lon + 9}});
        }
        // Measured as a loaded map is, so that lines that cannot reach the
        // window are passed over.
        IndexMapLines(store.map);
        const float before = screen.WorldToPixel(1234, Axis::X);
        screen.ClearScreen();
        DrawLineClass(s, LineClass::River, kRiverAttr);
        EXPECT_FLOAT_EQ(screen.WorldToPixel(1234, Axis::X), before);
        const Screen::Surface fast = screen.PagePixels(screen.ActivePage());

        screen.ClearScreen();
        size_t p = 0;
        for (int16_t length : set.segmentLength) {
            const ViewPoint first = ToView(s.matrix, set.points[p]);
            if (first.depth < s.view.cullDepth) {
                p += static_cast<size_t>(length);
                continue;
            }
            screen.SetPixel(first.screenX, first.screenY, kRiverAttr);
            ViewPoint prev = first;
            for (int i = 1; i < length; ++i) {
                const ViewPoint v = ToView(s.matrix, set.points[p + static_cast<size_t>(i)]);
                screen.DrawLine(prev.screenX, prev.screenY, v.screenX, v.screenY, kRiverAttr);
                prev = v;
            }
            p += static_cast<size_t>(length);
        }
        EXPECT_TRUE(fast == screen.PagePixels(screen.ActivePage())) << mag;
        EXPECT_GT(CountAttr(kRiverAttr), 100) << mag;
    }
}

TEST_F(DetailedMap, BackgroundAtTheGlobeViewAndInsideTheGlobe)
{
    DrawGlobeBackground(s);
    EXPECT_EQ(AttrAt(0, 0), kWaterAttr);
    EXPECT_EQ(screen.ReadPixel(-s.view.halfWidth * 0.98f, s.view.halfHeight * 0.98f), 0);
    EXPECT_GT(CountAttr(kCoastAttr), 500);  // the outline

    screen.ClearScreen();
    Look(0, 0, 3);
    DrawGlobeBackground(s);
    EXPECT_EQ(CountAttr(kWaterAttr), Screen::kWidth * Screen::kHeight);
}

// The first view is drawn over whatever the page holds: inside the globe
// the sea still stops at coast-coloured pixels, as a flood from the centre
// does, and covers pixels of any other colour.
TEST_F(DetailedMap, InsideTheGlobeTheSeaStopsAtCoastPixelsLeftOnThePage)
{
    Look(0, 0, 3);
    screen.DrawPixelLine(10, 10, 30, 10, kCoastAttr);
    screen.DrawPixelLine(30, 10, 30, 30, kCoastAttr);
    screen.DrawPixelLine(30, 30, 10, 30, kCoastAttr);
    screen.DrawPixelLine(10, 30, 10, 10, kCoastAttr);
    screen.SetPixelAt(20, 20, kLandAttr);   // closed in by the square
    screen.SetPixelAt(320, 20, kLandAttr);  // open to the centre
    DrawGlobeBackground(s);
    const Screen::Surface& page = screen.PagePixels(screen.ActivePage());
    auto at = [&](int x, int y) { return int{page[static_cast<size_t>(y) * Screen::kWidth + x]}; };
    EXPECT_EQ(at(20, 20), kLandAttr);
    EXPECT_EQ(at(11, 11), 0);
    EXPECT_EQ(at(320, 20), kWaterAttr);
    EXPECT_EQ(CountAttr(kCoastAttr), 80);
    EXPECT_EQ(CountAttr(kWaterAttr), Screen::kWidth * Screen::kHeight - 21 * 21);
}

TEST_F(DetailedMap, KeyAfterTheFirstCoastClassStopsBeforeTheLand)
{
    SmallWorld();
    s.gridOn = true;
    stop.drawToEnd = false;
    stop.keyEndsGrid = false;
    backend.Type({"q"});
    DrawDetailedMap(s, stop);
    EXPECT_EQ(stop.key, "q");
    EXPECT_TRUE(stop.stepKeyRead);
    EXPECT_EQ(CountAttr(kLandAttr), 0);
    EXPECT_EQ(CountAttr(kCountryAttr), 0);
    EXPECT_EQ(CountAttr(kGridAttr), 0);
    EXPECT_EQ(AttrAt(-20, 0), kWaterAttr);  // the sea disc came before the lines
    EXPECT_EQ(backend.polls, 1);
}

TEST_F(DetailedMap, DrawToEndFinishesThePictureDespiteAKey)
{
    SmallWorld();
    s.gridOn = true;
    stop.drawToEnd = true;
    stop.keyEndsGrid = false;
    backend.Type({"q"});
    DrawDetailedMap(s, stop);
    EXPECT_TRUE(stop.stepKeyRead);
    EXPECT_GT(CountAttr(kLandAttr), 0);
    EXPECT_GT(CountAttr(kCountryAttr), 0);
    EXPECT_GT(CountAttr(kGridAttr), 0);
}

TEST_F(DetailedMap, LandAndWaterWhereAPersonExpectsThem)
{
    SmallWorld();
    stop.drawToEnd = true;
    DrawDetailedMap(s, stop);
    EXPECT_EQ(AttrAt(20, 0), kLandAttr);     // continent
    EXPECT_EQ(AttrAt(-20, 20), kLandAttr);   // continent, east of the border
    EXPECT_EQ(AttrAt(6, 6), kWaterAttr);     // lake
    EXPECT_EQ(AttrAt(0, 0), kLandAttr);      // island in the lake
    EXPECT_EQ(AttrAt(0, 60), kWaterAttr);    // ocean
    EXPECT_EQ(AttrAt(50, -50), kWaterAttr);  // ocean on the other side
    EXPECT_EQ(AttrAt(25, -20), kCountryAttr);
    EXPECT_EQ(CountAttr(kGridAttr), 0);  // grid switched off
}

TEST_F(DetailedMap, NestedShoresTakeTheirColoursFromTheirDirection)
{
    // An ocean coast round a continent; in it a lake with an island that
    // holds a pond, and a small lake on land; the island in two segments.
    SmallWorld();
    store.map.Class(LineClass::CoastC) = {};
    PolylineSet& inner = store.map.Class(LineClass::CoastC);
    AddSegment(inner, {{-6, -6}, {-6, 6}, {6, 6}});  // island, counter-clockwise
    AddSegment(inner, {{6, 6}, {6, -6}, {-6, -6}});
    AddSegment(inner, {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}, {-2, -2}});      // pond on it, clockwise
    AddSegment(inner, {{20, 20}, {26, 20}, {26, 26}, {20, 26}, {20, 20}});  // small lake on land
    stop.drawToEnd = true;
    DrawDetailedMap(s, stop);
    EXPECT_EQ(AttrAt(0, 0), kWaterAttr);    // the pond
    EXPECT_EQ(AttrAt(4, 4), kLandAttr);     // the island
    EXPECT_EQ(AttrAt(8, 8), kWaterAttr);    // the lake
    EXPECT_EQ(AttrAt(15, 0), kLandAttr);    // the continent
    EXPECT_EQ(AttrAt(23, 23), kWaterAttr);  // the small lake
    EXPECT_EQ(AttrAt(0, 45), kWaterAttr);   // the ocean
    EXPECT_EQ(AttrAt(-45, -10), kWaterAttr);
}

TEST_F(DetailedMap, RingsOfAFewPixelsAreOnePixelOfWhatTheyHold)
{
    // A lake some 70 km across, in two segments, on a continent, and an
    // island of that size in the ocean beside it. At the globe view their
    // shores would be dots of coast colour: each is one pixel of its own
    // colour instead, at its first point. Close up they are drawn whole.
    AddRing(store.map.Class(LineClass::CoastA), {{-30, -30}, {-30, 30}, {30, 30}, {30, -30}, {-30, -30}});
    AddSegment(store.map.Class(LineClass::CoastB), {{0, 0}, {0.6f, 0}, {0.6f, 0.6f}});
    AddSegment(store.map.Class(LineClass::CoastB), {{0.6f, 0.6f}, {0, 0.6f}, {0, 0}});
    AddSegment(store.map.Class(LineClass::CoastB), {{0, 32}, {0, 32.6f}, {0.6f, 32.6f}, {0.6f, 32}, {0, 32}});
    for (PolylineSet& set : store.map.classes) MeasureRings(set);
    stop.drawToEnd = true;
    struct Ring {
        float lon;
        int inside, around;
    };
    for (const Ring ring : {Ring{0, kWaterAttr, kLandAttr}, Ring{32, kLandAttr, kWaterAttr}}) {
        for (const float magnification : {1.0f, 8.0f}) {
            SCOPED_TRACE(testing::Message() << "ring at " << ring.lon << ", magnification " << magnification);
            Look(0.3f, ring.lon + 0.3f, magnification);
            screen.ClearScreen();
            SetNormalWindow(s);
            DrawDetailedMap(s, stop);
            const bool whole = magnification > 1;
            EXPECT_EQ(AttrAt(0, ring.lon), whole ? kCoastAttr : ring.inside);
            EXPECT_EQ(AttrAt(0.3f, ring.lon + 0.3f), whole ? ring.inside : ring.around);
            EXPECT_EQ(AttrNear(0.3f, ring.lon, kCoastAttr, 1), whole);
        }
    }
}

TEST_F(DetailedMap, LandInsideTheGlobeWithNoCoastInTheWindow)
{
    // Zoomed in so far that no coast crosses the window: the map itself
    // tells land from water at one pixel.
    store.map.maxMagnification = 200;
    SmallWorld();
    stop.drawToEnd = true;
    // Walking every coast, and as a loaded map through its index.
    for (const bool indexed : {false, true}) {
        if (indexed) IndexMapLines(store.map);
        for (const auto& [lat, lon, land] : {std::tuple{20.0f, 0.0f, true}, std::tuple{8.0f, 0.0f, false},
                                             std::tuple{0.0f, 0.0f, true}, std::tuple{0.0f, 50.0f, false}}) {
            Look(lat, lon, 150);
            screen.ClearScreen();
            DrawDetailedMap(s, stop);
            EXPECT_EQ(CountAttr(land ? kLandAttr : kWaterAttr), Screen::kWidth * Screen::kHeight)
                << lat << " " << lon << " " << indexed;
        }
    }
}

TEST_F(DetailedMap, LandInsideTheGlobeAtACoastCorner)
{
    // Zoomed in on the continent's south-east corner: land in the upper
    // left part, ocean elsewhere.
    store.map.maxMagnification = 50;
    SmallWorld();
    Look(-30, 30, 6);
    stop.drawToEnd = true;
    DrawDetailedMap(s, stop);
    EXPECT_EQ(AttrAt(-27, 27), kLandAttr);
    EXPECT_EQ(AttrAt(-33, 33), kWaterAttr);
    EXPECT_EQ(AttrAt(-27, 33), kWaterAttr);
    EXPECT_EQ(AttrAt(-33, 27), kWaterAttr);
}

TEST_F(DetailedMap, CoastsBehindTheLimbDoNotTurnTheColoursRound)
{
    // A continent reaching over the limb: its far side would be seen
    // mirrored.
    AddRing(store.map.Class(LineClass::CoastA), {{-20, 60}, {-20, 120}, {20, 120}, {20, 60}, {-20, 60}});
    stop.drawToEnd = true;
    DrawDetailedMap(s, stop);
    EXPECT_EQ(AttrAt(0, 75), kLandAttr);
    EXPECT_EQ(AttrAt(0, 85), kLandAttr);
    EXPECT_EQ(AttrAt(0, 30), kWaterAttr);
    EXPECT_EQ(AttrAt(30, 75), kWaterAttr);
}

TEST_F(DetailedMap, AShoreLyingOnLandColoursOnlyItselfNotTheRowsBesideIt)
{
    // A ring turned as an island but lying on the continent, as a lake's
    // lobe turned inside out by the simplification lies: the rows through
    // it would be water from the window's edge to its shores.
    store.map.maxMagnification = 50;
    AddRing(store.map.Class(LineClass::CoastA), {{-30, -30}, {-30, 30}, {30, 30}, {30, -30}, {-30, -30}});
    AddRing(store.map.Class(LineClass::CoastC), {{14, 5}, {14, 8}, {16, 8}, {16, 5}, {14, 5}});
    Look(15, 0, 6);
    stop.drawToEnd = true;
    DrawDetailedMap(s, stop);
    for (const auto& [lat, lon] : {std::pair{15.0f, -10.0f}, std::pair{15.0f, 3.0f}, std::pair{15.0f, 11.0f},
                                   std::pair{15.0f, 13.0f}, std::pair{20.0f, 6.5f}})
        EXPECT_EQ(AttrAt(lat, lon), kLandAttr) << lat << " " << lon;
}

}  // namespace
}  // namespace view_test
