#include "mapdata/features_overlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "details_fixture.h"

namespace details_test {
namespace {

class FeaturesTest : public DetailsTest {
protected:
    FeaturesTest() { BuildWaterSeeds(s); }

    ViewPoint Project(float latDeg, float lonDeg) const
    {
        return ToView(s.matrix, LatLonToGlobePoint(latDeg, lonDeg));
    }
    // Paints the whole window in `attr`, as the land fill leaves it.
    void PaintAll(int attr)
    {
        screen.ClearScreen();
        screen.FloodFill(0, 0, attr, kCoastAttr);
    }
    // A coast-bounded land patch around the projection of (lat, lon).
    void LandPatch(float latDeg, float lonDeg, float radiusKm)
    {
        const ViewPoint v = Project(latDeg, lonDeg);
        screen.DrawCircle(v.screenX, v.screenY, radiusKm, kCoastAttr);
        screen.FloodFill(v.screenX, v.screenY, kLandAttr, kCoastAttr);
    }
    int At(float latDeg, float lonDeg) const
    {
        const ViewPoint v = Project(latDeg, lonDeg);
        return screen.ReadPixel(v.screenX, v.screenY);
    }
    // A window that shows latitudes and longitudes within the given bounds,
    // with every meridian drawable.
    void VisibleBox(float latMin, float latMax, float lonMin, float lonMax)
    {
        ViewState& v = s.view;
        v.visLatMin = latMin;
        v.visLatMax = latMax;
        v.visLonMin = lonMin;
        v.visLonMax = lonMax;
        v.eastFrom = 0;
        v.eastTo = 360.1f;
        v.westFrom = 0;
        v.westTo = 0;
    }
    // Pixel geometry of the marks drawn at the window centre: the centre
    // pixel and a radius in km turned into pixels as DrawCircle does.
    int Cx() const { return Nint(screen.WorldToPixel(0, Axis::X)); }
    int Cy() const { return Nint(screen.WorldToPixel(0, Axis::Y)); }
    int Rx(float km) const { return Nint(km / (2 * s.view.halfWidth) * 639); }
    int Ry(float km) const
    {
        return Nint(km / (2 * s.view.halfWidth) * 639 * (4.0 * 350 / (3.0 * 640)));
    }
    // Whether any pixel within `n` pixels of the world point has `attr`.
    bool Near(float x, float y, int attr, int n = 1) const
    {
        const int px = Nint(screen.WorldToPixel(x, Axis::X));
        const int py = Nint(screen.WorldToPixel(y, Axis::Y));
        for (int dy = -n; dy <= n; ++dy)
            for (int dx = -n; dx <= n; ++dx)
                if (px + dx >= 0 && px + dx < 640 && py + dy >= 0 && py + dy < 350 &&
                    Pixel(px + dx, py + dy) == attr)
                    return true;
        return false;
    }

    void AddRun(float latDeg, float fromLonDeg, float toLonDeg)
    {
        s.water.spacing = 0.5f;
        WaterRow& row = s.water.Row(static_cast<int>(std::lround(latDeg / 0.5f)));
        row.runs[row.runCount++] = {static_cast<int16_t>(std::lround(fromLonDeg * 60)),
                                    static_cast<int16_t>(std::lround(toLonDeg * 60))};
    }
};

TEST_F(FeaturesTest, SeaPointsAreConvertedInTheirListOrder)
{
    struct Case {
        int index;
        float lat, lon;
    };
    for (const Case c : {Case{0, 30, -45}, Case{6, 34, 33.5f}, Case{36, 70, 40},
                         Case{42, -72, -77}, Case{43, -60, -180}, Case{78, -40, 160},
                         Case{79, -20, -180}, Case{91, -20, 160}, Case{92, 0, -180},
                         Case{104, 10, -87}, Case{108, 20, -180}, Case{126, 35, 124},
                         Case{128, 60, -180}, Case{133, 70.5f, -136}, Case{134, 70, 40},
                         Case{143, 80, -10}}) {
        EXPECT_EQ(s.waterSeeds[c.index], LatLonToGlobePoint(c.lat, c.lon)) << c.index;
    }
}

// Two coast-bounded patches: one around the sea point at 0, 0 and one around
// 10 N, 10 E, where there is no sea point but the water grid has a run.
TEST_F(FeaturesTest, SeedListUpToMagnificationTwoThenTheWaterGrid)
{
    AddRun(10, 9.5f, 10.5f);
    VisibleBox(-30, 30, -40, 40);
    auto scene = [&](float magnification) {
        SetView(magnification);
        PaintAll(kLandAttr);
        LandPatch(0, 0, 300);
        LandPatch(10, 10, 300);
        FillWater(s);
    };

    scene(2);
    EXPECT_EQ(At(0, 0), kWaterAttr);
    EXPECT_EQ(At(10, 10), kLandAttr);  // no sea point in it
    EXPECT_EQ(At(-10, -10), kWaterAttr);

    scene(2.01f);
    SavePicture("water_grid_2_01");
    EXPECT_EQ(At(0, 0), kLandAttr);  // no run end in it
    EXPECT_EQ(At(10, 10), kWaterAttr);
    EXPECT_EQ(At(-10, -10), kLandAttr);

    // Without a water grid nothing is filled above magnification 2.
    s.water.spacing = 0;
    scene(2.01f);
    EXPECT_EQ(CountAttr(kWaterAttr), 0);
}

TEST_F(FeaturesTest, SeedOnWaterOrCoastOrNearTheRimStartsNoFill)
{
    SetView(2);
    const ViewPoint seed = Project(0, 0);

    // The patch holds water around the sea point and land beside it, touching:
    // a fill from that point would take the land too.
    screen.ClearScreen();
    LandPatch(0, 0, 300);
    for (float y = -100; y <= 100; y += 5) {
        screen.DrawLine(seed.screenX - 100, seed.screenY + y, seed.screenX + 50, seed.screenY + y,
                        kWaterAttr);
    }
    ASSERT_EQ(screen.ReadPixel(seed.screenX, seed.screenY), kWaterAttr);
    FillWater(s);
    EXPECT_EQ(screen.ReadPixel(seed.screenX + 150, seed.screenY), kLandAttr);

    // A seed on a coast pixel.
    screen.ClearScreen();
    LandPatch(0, 0, 300);
    screen.SetPixel(seed.screenX, seed.screenY, kCoastAttr);
    FillWater(s);
    EXPECT_EQ(screen.ReadPixel(seed.screenX + 100, seed.screenY), kLandAttr);

    // Sea point -82, -170 lies 80 degrees from a centre at 2 S, 170 W (depth
    // 1107 km) but 81 degrees from one at 1 S (depth 998 km).
    SetView(1);
    for (const auto& [centreLat, filled] : {std::pair{-2.f, true}, std::pair{-1.f, false}}) {
        Centre(centreLat, -170);
        const ViewPoint v = Project(-82, -170);
        screen.ClearScreen();
        LandPatch(-82, -170, 100);
        FillWater(s);
        EXPECT_EQ(screen.ReadPixel(v.screenX, v.screenY), filled ? kWaterAttr : kLandAttr)
            << "depth " << v.depth;
    }
}

// Patches around the places where a seed must or must not go, on a view
// centred on 0, 0 at magnification 3 that shows longitudes -10 .. 10.
TEST_F(FeaturesTest, GridRunsSeedAtTheirEndsInsideTheWindow)
{
    SetView(3);
    VisibleBox(-12, 12, -10, 10);
    struct Patch {
        float lat, lon;
        bool water;
    };
    const std::vector<Patch> patches = {
        // A run inside the window: both ends, not its middle.
        {0, -5, true}, {0, 0, false}, {0, 5, true},
        // A run from west of the window: its east end only.
        {5, 3, true}, {5, -8, false},
        // A run that spans the window: the centre longitude.
        {10, 0, true}, {10, -6, false},
        // A run that ends east of the window stops the row.
        {-5, -3, true}, {-5, 7, false},
        // A run wholly east of the window stops the row as well.
        {-10, 0, false},
    };
    AddRun(0, -5, 5);
    AddRun(5, -20, 3);
    AddRun(10, -20, 20);
    AddRun(-5, -3, 20);
    AddRun(-5, 6.5f, 7.5f);  // out of order after a run beyond the window
    AddRun(-10, -30, -20);   // wholly west: skipped, the row goes on
    AddRun(-10, 30, 40);
    AddRun(-10, -0.5f, 0.5f);

    PaintAll(kLandAttr);
    for (const Patch& p : patches) LandPatch(p.lat, p.lon, 120);
    FillWater(s);
    SavePicture("water_grid_runs");
    for (const Patch& p : patches) {
        EXPECT_EQ(At(p.lat, p.lon), p.water ? kWaterAttr : kLandAttr) << p.lat << ", " << p.lon;
    }
    EXPECT_EQ(At(-8, -8), kLandAttr);  // the land outside the patches
}

TEST_F(FeaturesTest, AcrossTheDateLineOnlyTheWiderSideIsSeeded)
{
    SetView(3);
    Centre(0, 180);
    AddRun(0, -177.5f, -176.5f);  // west of the date line, east on the screen
    AddRun(0, 174.5f, 175.5f);
    struct Case {
        float lonMin, lonMax;  // the visible longitudes, across +-180
        bool eastSeeded, westSeeded;
    };
    for (const Case c : {Case{-175, 168, true, false}, Case{-170, 178, false, true}}) {
        VisibleBox(-2, 2, c.lonMin, c.lonMax);
        const MeridianBounds m = MeridianWindows(c.lonMin, c.lonMax, s.view.centreLon);
        s.view.eastFrom = m.eastFrom;
        s.view.eastTo = m.eastTo;
        s.view.westFrom = 180 - m.a;
        s.view.westTo = 180 - m.b;
        ASSERT_EQ(s.view.westTo, 360);

        PaintAll(kLandAttr);
        LandPatch(0, 175, 120);
        LandPatch(0, -177, 120);
        FillWater(s);
        EXPECT_EQ(At(0, 175) == kWaterAttr, c.eastSeeded) << c.lonMin;
        EXPECT_EQ(At(0, -177) == kWaterAttr, c.westSeeded) << c.lonMin;
    }
}

TEST_F(FeaturesTest, GridSeedOnTheFarSideStartsNoFill)
{
    // A run at 170 E seen from 0, 0 projects onto the front at x = 1107 km.
    SetView(3);
    VisibleBox(-1, 1, -180, 180);
    AddRun(0, 170, 171);
    PaintAll(kLandAttr);
    const ViewPoint back = Project(0, 170);
    ASSERT_LT(back.depth, 0);
    FillWater(s);
    EXPECT_EQ(CountAttr(kWaterAttr), 0);
}

class MountainMarksTest : public FeaturesTest {
protected:
    void AddMark(uint8_t kind, GlobePoint p = {6378, 0, 0})
    {
        s.features.mountainMarks.push_back({kind, p});
        s.features.mountainCount = static_cast<int16_t>(s.features.mountainMarks.size());
    }
    int AtKm(float x, float y) const { return screen.ReadPixel(x, y); }
};

TEST_F(MountainMarksTest, RoundSymbolOnWaterBecomesAnIslandDisc)
{
    SetView(40);
    PaintAll(kWaterAttr);
    AddMark(64);
    DrawMountainMarks(s);
    SavePicture("mountain_island");
    const int r = Rx(10), ry = Ry(10);
    EXPECT_EQ(Pixel(Cx() + r, Cy()), kCoastAttr);  // the rim, R = 10
    EXPECT_EQ(Pixel(Cx() - r, Cy()), kCoastAttr);
    EXPECT_EQ(Pixel(Cx(), Cy() - ry), kCoastAttr);
    EXPECT_EQ(Pixel(Cx() + r + 1, Cy()), kWaterAttr);  // outside
    EXPECT_EQ(Pixel(Cx() - r + 2, Cy()), kLandAttr);   // inside, between the strokes
    EXPECT_EQ(Pixel(Cx(), Cy() + ry - 2), kLandAttr);
    EXPECT_EQ(Pixel(Cx() + Rx(2.5f), Cy()), 0);         // the inner circle
    EXPECT_EQ(Pixel(Cx(), Cy()), kLandAttr);
    EXPECT_TRUE(Near(5, -3.75f, 0));  // a stroke, magnification above 10
}

TEST_F(MountainMarksTest, RoundSymbolSizesInnerCircleAndStrokes)
{
    struct Case {
        uint8_t kind;
        float rimKm;
        int innerAttr;
    };
    SetView(40);
    for (const Case c : {Case{64, 10, 0}, Case{128, 10, 4}, Case{65, 5, 0}, Case{195, 5, 4}}) {
        s.features.mountainMarks.clear();
        AddMark(c.kind);
        PaintAll(kLandAttr);
        DrawMountainMarks(s);
        EXPECT_EQ(Pixel(Cx() + Rx(c.rimKm), Cy()), kBackgroundAttr) << int(c.kind);
        EXPECT_EQ(Pixel(Cx() + Rx(c.rimKm) + 1, Cy()), kLandAttr) << int(c.kind);
        EXPECT_EQ(Pixel(Cx() - Rx(2.5f), Cy()), c.innerAttr) << int(c.kind);
        EXPECT_EQ(Pixel(Cx(), Cy() - Ry(2.5f)), c.innerAttr) << int(c.kind);
    }

    // The four strokes come with magnifications above 10 only.
    s.features.mountainMarks.clear();
    AddMark(64);
    auto darkPixels = [&](float magnification) {
        SetView(magnification);
        PaintAll(kLandAttr);
        DrawMountainMarks(s);
        return CountAttr(0);
    };
    EXPECT_GT(darkPixels(10.01f), darkPixels(10));
}

TEST_F(MountainMarksTest, PeakIsATriangleWithTiledFacetAboveFifteen)
{
    AddMark(0);
    SetView(15);
    PaintAll(kLandAttr);
    DrawMountainMarks(s);
    EXPECT_EQ(AtKm(0, -4), 0);          // base
    EXPECT_EQ(AtKm(0, 5), 0);           // top corner
    EXPECT_EQ(AtKm(0, 0), kLandAttr);   // no inner lines yet

    SetView(60);
    PaintAll(kLandAttr);
    DrawMountainMarks(s);
    SavePicture("mountain_peak");
    EXPECT_EQ(AtKm(0, 0), 0);  // the inner lines meet at the mark
    // The facet right of the mark, between the lines to the right and the
    // top corners, is tiled in land and background; the others keep land.
    int tiledLand = 0, tiledDark = 0;
    for (float x = 0.8f; x <= 2.2f; x += 0.35f) {
        for (float y = 1.0f; y <= 2.5f; y += 0.35f) {
            (AtKm(x, y) == 0 ? tiledDark : tiledLand)++;
        }
    }
    EXPECT_GT(tiledDark, 0);
    EXPECT_GT(tiledLand, 0);
    EXPECT_EQ(AtKm(-1.5f, 1.5f), kLandAttr);
    EXPECT_EQ(AtKm(0, -2.5f), kLandAttr);
}

TEST_F(MountainMarksTest, OnlyMarksStrictlyInFrontOfTheLimbDepth)
{
    SetView(40);
    const int16_t limb = s.view.limbDepth;
    struct Case {
        int16_t depth;
        bool drawn;
    };
    for (const Case c : {Case{static_cast<int16_t>(limb + 1), true}, Case{limb, false},
                         Case{-6000, false}}) {
        s.features.mountainMarks.clear();
        AddMark(64, {c.depth, 0, 0});
        PaintAll(kLandAttr);
        DrawMountainMarks(s);
        EXPECT_EQ(Pixel(Cx() + Rx(10), Cy()) == 0, c.drawn) << c.depth;
    }
}

class CityMarksTest : public FeaturesTest {
protected:
    void AddCluster(std::initializer_list<MarkRecord> marks)
    {
        for (const MarkRecord& m : marks) s.features.cityMarks.push_back(m);
        s.features.cityClusterSizes.push_back(static_cast<uint8_t>(marks.size()));
        s.features.cityClusterCount = static_cast<int16_t>(s.features.cityClusterSizes.size());
    }
};

TEST_F(CityMarksTest, KindTable)
{
    struct Case {
        uint8_t kind;
        float radiusKm;  // 0: nothing drawn
        int attr;
        bool solid;
    };
    SetView(100);
    for (const Case c : {Case{200, 5, 14, true}, Case{128, 5, 14, true}, Case{127, 5, 14, false},
                         Case{64, 5, 14, false}, Case{8, 5, 15, false}, Case{4, 4, 15, false},
                         Case{2, 3, 15, false}, Case{1, 2, 15, false}, Case{3, 0, 0, false},
                         Case{16, 0, 0, false}, Case{0, 0, 0, false}, Case{63, 0, 0, false}}) {
        s.features = {};
        AddCluster({{c.kind, {6378, 0, 0}}});
        screen.ClearScreen();
        DrawCityMarks(s);
        if (c.radiusKm == 0) {
            EXPECT_EQ(CountAttr(0), Screen::kWidth * Screen::kHeight) << int(c.kind);
            continue;
        }
        EXPECT_EQ(CountAttr(0) + CountAttr(c.attr), Screen::kWidth * Screen::kHeight)
            << int(c.kind);
        const int r = Rx(c.radiusKm), ry = Ry(c.radiusKm);
        EXPECT_EQ(Pixel(Cx() + r, Cy()), c.attr) << int(c.kind);
        EXPECT_EQ(Pixel(Cx(), Cy() - ry), c.attr) << int(c.kind);
        EXPECT_EQ(Pixel(Cx() + r + 1, Cy()), 0) << int(c.kind);
        EXPECT_EQ(Pixel(Cx(), Cy()), c.solid ? c.attr : 0) << int(c.kind);
        EXPECT_EQ(Pixel(Cx() - r + 2, Cy()), c.solid ? c.attr : 0) << int(c.kind);
    }
}

TEST_F(CityMarksTest, TheFirstMarkOfAClusterDecidesForTheWholeCluster)
{
    SetView(20);
    const int16_t limb = s.view.limbDepth;
    const auto behind = static_cast<int16_t>(limb - 1);
    // Skipped: its first mark lies behind the limb, its second faces us.
    AddCluster({{8, {behind, 100, 100}}, {8, {6378, -100, 100}}});
    // Drawn whole: its first mark lies at the limb depth, its second behind.
    AddCluster({{8, {limb, 100, -100}}, {8, {-6000, -100, -100}}});
    // A single mark after them, to show the marks are counted through.
    AddCluster({{1, {6378, 250, 0}}});
    // A size running past the loaded marks ends the list quietly.
    s.features.cityClusterSizes.push_back(9);
    ++s.features.cityClusterCount;
    DrawCityMarks(s);
    SavePicture("city_clusters");

    EXPECT_FALSE(Near(100, 100, 15, 6));
    EXPECT_FALSE(Near(-100, 100, 15, 6));
    EXPECT_TRUE(Near(100, -100, 15, 6));
    EXPECT_TRUE(Near(-100, -100, 15, 6));
    EXPECT_TRUE(Near(250, 0, 15, 2));
}

}  // namespace
}  // namespace details_test
