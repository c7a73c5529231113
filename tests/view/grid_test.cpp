// Grid geometry (bands, arrays, meridian table) and the grid lines.

#include "view/grid.h"

#include <cmath>

#include "screen/keys.h"
#include "tests/view/view_fixture.h"

namespace view_test {
namespace {

class Grid : public ViewTest {
protected:
    Grid()
    {
        store.freeMemory = [] { return int64_t{1} << 30; };
    }
    // A view with nothing but the grid of the given spacings.
    void Build(float latSpacing, float lonSpacing)
    {
        s.latSpacing = latSpacing;
        s.lonSpacing = lonSpacing;
        BuildGridArrays(s);
        BuildMeridianTable(s);
    }
};

TEST_F(Grid, SpacingFollowsTheMagnificationBands)
{
    struct Case {
        float mag;
        int band;
        float spacing;
    };
    for (const Case c :
         {Case{0.05f, 1, 40}, Case{0.8999f, 1, 40}, Case{0.9f, 2, 20}, Case{2, 2, 20}, Case{2.001f, 3, 10},
          Case{4, 3, 10}, Case{9, 4, 5}, Case{11, 5, 4}, Case{20, 6, 2}, Case{20.01f, 7, 1}, Case{300, 7, 1}}) {
        AutoGridSpacing(s, c.mag);
        EXPECT_EQ(s.grid.gridBand, c.band) << c.mag;
        EXPECT_FLOAT_EQ(s.latSpacing, c.spacing) << c.mag;
        EXPECT_FLOAT_EQ(s.lonSpacing, c.spacing) << c.mag;
    }
}

TEST_F(Grid, OnlyABandChangeRebuilds)
{
    AutoGridSpacing(s, 0.8f);
    EXPECT_FLOAT_EQ(s.lonSpacing, 40);
    EXPECT_EQ(s.grid.lastMeridian, 8);
    // Marks that a rebuild would overwrite.
    s.grid.meridianCos.assign(1, 1234);
    s.grid.lastCircle = 77;
    AutoGridSpacing(s, 0.85f);
    AutoGridSpacing(s, 0.5f);
    EXPECT_EQ(s.grid.meridianCos.size(), 1u);
    EXPECT_EQ(s.grid.lastCircle, 77);

    AutoGridSpacing(s, 1.0f);
    EXPECT_FLOAT_EQ(s.lonSpacing, 20);
    EXPECT_EQ(s.grid.lastMeridian, 18);  // 0..180 and -20..-180
    EXPECT_EQ(s.grid.lastCircle, 4);     // 0, 20, 40, 60, 80
    EXPECT_EQ(s.grid.gridBand, 2);
    // A rebuild that is due (negative band) happens even within the band.
    s.grid.gridBand = -2;
    s.grid.lastCircle = 77;
    AutoGridSpacing(s, 1.0f);
    EXPECT_EQ(s.grid.lastCircle, 4);
}

TEST_F(Grid, CirclesOfFortyDegreesAndTheProfile)
{
    Build(40, 40);
    const GridState& g = s.grid;
    ASSERT_EQ(g.lastCircle, 2);
    EXPECT_EQ(g.stepsPerCircle, 72);
    for (int i = 0; i <= 2; ++i) {
        EXPECT_EQ(g.gridCircles[i][0], LatLonToGlobePoint(40.0f * i, 0));
        EXPECT_EQ(g.gridCircles[i][18], LatLonToGlobePoint(40.0f * i, 90));
        EXPECT_GE(g.gridCircles[i].size(), 37u);  // at least the half drawn
    }
    ASSERT_EQ(g.meridianProfile.size(), 34u);
    EXPECT_EQ(g.lastProfilePoint, 33);
    EXPECT_EQ(g.meridianProfile[0], g.meridianProfile[1]);
    EXPECT_EQ(g.meridianProfile[0], LatLonToGlobePoint(-80, 0));
    EXPECT_EQ(g.meridianProfile[33], LatLonToGlobePoint(80, 0));
}

TEST_F(Grid, CircleStepRules)
{
    struct Case {
        float lat, lon, step;
    };
    for (const Case c :
         {Case{3, 10, 3}, Case{3, 5, 5}, Case{40, 40, 5}, Case{4.5f, 20, 4.5f}, Case{2, 6, 2}, Case{2, 5.9f, 5}}) {
        Build(c.lat, c.lon);
        EXPECT_FLOAT_EQ(s.grid.circleStep, c.step) << c.lat << "/" << c.lon;
        EXPECT_EQ(s.grid.stepsPerCircle, Nint(360 / c.step));
    }
}

TEST_F(Grid, MeridianTableHoldsTheSpinAndTestValues)
{
    s.view.spinAngle = 0.5f;
    Build(40, 40);
    const GridState& g = s.grid;
    ASSERT_EQ(g.lastMeridian, 8);
    EXPECT_EQ(g.eastMeridians, 5);
    const float meridians[] = {0, 40, 80, 120, 160, -40, -80, -120, -160};
    // Western meridians are tested at 180 - m, where the meridian windows
    // place them.
    const float tests[] = {0, 40, 80, 120, 160, 220, 260, 300, 340};
    for (int i = 0; i <= 8; ++i) {
        const float a = static_cast<float>(meridians[i] * kDegToRad) + 0.5f;
        EXPECT_EQ(g.meridianCos[i], Nint(std::cos(a) * 4096)) << i;
        EXPECT_EQ(g.meridianSin[i], Nint(std::sin(a) * 4096)) << i;
        EXPECT_FLOAT_EQ(MeridianTestValue(s, i, 40), tests[i]);
    }
    // For spacings dividing 180 the test value is entry x spacing.
    Build(20, 20);
    for (int i = 0; i <= s.grid.lastMeridian; ++i) EXPECT_FLOAT_EQ(MeridianTestValue(s, i, 20), i * 20.0f);
}

TEST_F(Grid, TypedSpacingsThatCannotBeLaidOutDoNotHang)
{
    // A negative longitude spacing lays out its magnitude.
    Build(40, -40);
    EXPECT_EQ(s.grid.lastMeridian, 8);
    // A spacing too fine for the running sum stops instead of looping.
    Build(40, 1e-7f);
    EXPECT_LE(s.grid.lastMeridian, 32767);
    EXPECT_GT(s.grid.lastMeridian, 0);
    // A latitude spacing too fine for 16-bit tables does not fit.
    Build(0.001f, 40);
    EXPECT_EQ(s.grid.lastCircle, -1);
}

TEST_F(Grid, ArraysThatDoNotFitKeepThePreviousOnes)
{
    Build(40, 40);
    const auto before = s.grid.gridCircles;
    // need = 12 * 17 * 72 + 12 * 33 for spacing 5.
    store.freeMemory = [] { return int64_t{12 * 17 * 72 + 12 * 33 - 1}; };
    Build(5, 5);
    EXPECT_EQ(s.grid.lastCircle, -1);
    EXPECT_EQ(s.grid.gridCircles, before);
    store.freeMemory = [] { return int64_t{12 * 17 * 72 + 12 * 33}; };
    Build(5, 5);
    EXPECT_EQ(s.grid.lastCircle, 17);  // 0, 5, ..., 85
}

TEST_F(Grid, TheTablesCountInTheMemoryBudget)
{
    Build(40, 40);
    const int64_t coarse = SceneListBytes(s);
    Build(5, 5);
    EXPECT_GE(SceneListBytes(s) - coarse, int64_t{15} * 73 * 6);  // 15 more circles of 73 points
}

TEST_F(Grid, LinesReachEveryCircleAndMeridianOnBothHalves)
{
    Build(40, 40);
    DrawGridLines(s, 40, kGridAttr, stop);
    EXPECT_TRUE(stop.key.empty());
    for (float lat : {0.0f, 40.0f, -40.0f}) {
        for (float lon : {-62.0f, 62.0f}) EXPECT_TRUE(AttrNear(lat, lon, kGridAttr)) << lat << "," << lon;
    }
    for (float lon : {0.0f, 40.0f, -40.0f, 80.0f, -80.0f}) {
        EXPECT_TRUE(AttrNear(22, lon, kGridAttr)) << lon;
        EXPECT_TRUE(AttrNear(-22, lon, kGridAttr)) << lon;
    }
    // Between the lines there is nothing, and the meridians stop at 80.
    EXPECT_FALSE(AttrNear(20, 20, kGridAttr));
    EXPECT_FALSE(AttrNear(-20, -60, kGridAttr));
}

TEST_F(Grid, OnlyTheFrontHalfIsDrawnAndThePolarBridgeJoinsZeroAnd180)
{
    Look(60, 0, 1);
    Build(40, 40);
    s.grid.lastCircle = -1;  // circles off: only meridians and the bridge
    DrawGridLines(s, 40, kGridAttr, stop);
    // The bridge crosses the pole between latitude 80 on 0 and on 180.
    EXPECT_TRUE(AttrNear(90, 0, kGridAttr));
    EXPECT_TRUE(AttrNear(85, 180, kGridAttr));
    EXPECT_FALSE(AttrNear(85, 90, kGridAttr));
    // Meridians on the far side of the globe are not drawn.
    EXPECT_FALSE(AttrNear(-10, 180, kGridAttr));
}

TEST_F(Grid, KeyDuringTheCirclesEndsThemAndTheNextDrawnMeridian)
{
    Build(40, 40);
    backend.Type({"x"});  // read by the poll after the first circle
    DrawGridLines(s, 40, kGridAttr, stop);
    EXPECT_EQ(stop.key, "x");
    EXPECT_EQ(backend.polls, 1);
    EXPECT_TRUE(AttrNear(0, 60, kGridAttr));    // the equator came first
    EXPECT_FALSE(AttrNear(40, 60, kGridAttr));  // no further circles
    EXPECT_TRUE(AttrNear(22, 0, kGridAttr));    // the first meridian is complete
    EXPECT_FALSE(AttrNear(22, 40, kGridAttr));

    // While rotating, a key is kept but does not stop the grid.
    screen.ClearScreen();
    backend.polls = 0;
    backend.Type({"y"});
    stop = KeyStop{};
    stop.keyEndsGrid = false;
    DrawGridLines(s, 40, kGridAttr, stop);
    EXPECT_EQ(stop.key, "y");
    EXPECT_TRUE(AttrNear(40, 60, kGridAttr));
    EXPECT_TRUE(AttrNear(22, 80, kGridAttr));
    EXPECT_EQ(backend.polls, 3 + 9);  // every circle and every drawn meridian
}

TEST_F(Grid, MeridiansOutsideTheWindowsAreSkippedWithoutPolling)
{
    Build(40, 40);
    s.view.eastFrom = 30;
    s.view.eastTo = 50;  // meridian 40 only
    s.view.westFrom = s.view.westTo = 180;
    s.grid.lastCircle = -1;
    DrawGridLines(s, 40, kGridAttr, stop);
    EXPECT_EQ(backend.polls, 1);
    EXPECT_TRUE(AttrNear(22, 40, kGridAttr));
    EXPECT_FALSE(AttrNear(22, 0, kGridAttr));
}

}  // namespace
}  // namespace view_test
