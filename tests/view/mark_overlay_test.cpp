#include "view/mark_overlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/view/details_fixture.h"

namespace details_test {
namespace {

class FeaturesTest : public DetailsTest {
protected:
    ViewPoint Project(float latDeg, float lonDeg) const { return ToView(s.matrix, LatLonToGlobePoint(latDeg, lonDeg)); }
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
    int Ry(float km) const { return Nint(km / (2 * s.view.halfWidth) * 639 * (4.0 * 350 / (3.0 * 640))); }
    // Whether any pixel within `n` pixels of the world point has `attr`.
    bool Near(float x, float y, int attr, int n = 1) const
    {
        const int px = Nint(screen.WorldToPixel(x, Axis::X));
        const int py = Nint(screen.WorldToPixel(y, Axis::Y));
        for (int dy = -n; dy <= n; ++dy)
            for (int dx = -n; dx <= n; ++dx)
                if (px + dx >= 0 && px + dx < 640 && py + dy >= 0 && py + dy < 350 && Pixel(px + dx, py + dy) == attr)
                    return true;
        return false;
    }
};

class MountainMarksTest : public FeaturesTest {
protected:
    void AddMark(uint8_t kind, GlobePoint p = {6378, 0, 0})
    {
        store.features.mountainMarks.push_back({kind, p});
        store.features.mountainCount = static_cast<int16_t>(store.features.mountainMarks.size());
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
    EXPECT_EQ(Pixel(Cx() + Rx(2.5f), Cy()), 0);  // the inner circle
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
        store.features.mountainMarks.clear();
        AddMark(c.kind);
        PaintAll(kLandAttr);
        DrawMountainMarks(s);
        EXPECT_EQ(Pixel(Cx() + Rx(c.rimKm), Cy()), kBackgroundAttr) << int(c.kind);
        EXPECT_EQ(Pixel(Cx() + Rx(c.rimKm) + 1, Cy()), kLandAttr) << int(c.kind);
        EXPECT_EQ(Pixel(Cx() - Rx(2.5f), Cy()), c.innerAttr) << int(c.kind);
        EXPECT_EQ(Pixel(Cx(), Cy() - Ry(2.5f)), c.innerAttr) << int(c.kind);
    }

    // The four strokes come with magnifications above 10 only.
    store.features.mountainMarks.clear();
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
    EXPECT_EQ(AtKm(0, -4), 0);         // base
    EXPECT_EQ(AtKm(0, 5), 0);          // top corner
    EXPECT_EQ(AtKm(0, 0), kLandAttr);  // no inner lines yet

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
    for (const Case c : {Case{static_cast<int16_t>(limb + 1), true}, Case{limb, false}, Case{-6000, false}}) {
        store.features.mountainMarks.clear();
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
        for (const MarkRecord& m : marks) store.features.cityMarks.push_back(m);
        store.features.cityClusterSizes.push_back(static_cast<uint8_t>(marks.size()));
        store.features.cityClusterCount = static_cast<int16_t>(store.features.cityClusterSizes.size());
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
    for (const Case c :
         {Case{200, 5, 14, true}, Case{128, 5, 14, true}, Case{127, 5, 14, false}, Case{64, 5, 14, false},
          Case{8, 5, 15, false}, Case{4, 4, 15, false}, Case{2, 3, 15, false}, Case{1, 2, 15, false},
          Case{3, 0, 0, false}, Case{16, 0, 0, false}, Case{0, 0, 0, false}, Case{63, 0, 0, false}}) {
        store.features = {};
        AddCluster({{c.kind, {6378, 0, 0}}});
        screen.ClearScreen();
        DrawCityMarks(s);
        if (c.radiusKm == 0) {
            EXPECT_EQ(CountAttr(0), Screen::kWidth * Screen::kHeight) << int(c.kind);
            continue;
        }
        EXPECT_EQ(CountAttr(0) + CountAttr(c.attr), Screen::kWidth * Screen::kHeight) << int(c.kind);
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
    store.features.cityClusterSizes.push_back(9);
    ++store.features.cityClusterCount;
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
