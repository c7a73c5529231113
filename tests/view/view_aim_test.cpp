// The one step that changes the view.

#include "view/view_aim.h"

#include <cmath>

#include "tests/view/view_fixture.h"
#include "view/grid.h"

namespace view_test {
namespace {

class ViewAimTest : public ViewTest {
protected:
    ViewAimTest()
    {
        store.map.maxMagnification = 10;
        store.freeMemory = [] { return int64_t{1} << 30; };
    }
};

TEST_F(ViewAimTest, AnglesFacingAPointPutItInTheMiddleAndReportIt)
{
    for (const auto& [lat, lon] : {LatLonDeg{48.8f, 2.3f}, LatLonDeg{-33.9f, 151.2f}, LatLonDeg{0, -179.9f},
                                   LatLonDeg{89, 40}, LatLonDeg{-60, -70}}) {
        AimView(s, ViewAim{AnglesFacing(lat, lon)});
        const ViewPoint v = ToView(s.matrix, LatLonToGlobePoint(lat, lon));
        EXPECT_NEAR(v.screenX, 0, 3) << lat << "," << lon;
        EXPECT_NEAR(v.screenY, 0, 3) << lat << "," << lon;
        // The centre the matrix puts there, found without being given; the
        // longitude as fine as the fixed-point matrix resolves it there.
        EXPECT_NEAR(s.view.centreLat, lat, 0.05) << lon;
        EXPECT_NEAR(std::remainder(s.view.centreLon - lon, 360.0f), 0, 0.05 / std::cos(lat * kDegToRad)) << lat;
        const LatLon back = CentreFacing(s.view);
        EXPECT_NEAR(back.lat, lat, 1e-4);
        EXPECT_NEAR(std::remainder(back.lon - lon, 360.0f), 0, 1e-4);
    }
}

TEST_F(ViewAimTest, AGivenCentreIsKeptAsGiven)
{
    // As the automatic rotation keeps its own centre longitude.
    AimView(s, ViewAim{AnglesFacing(10, 20), LatLon{10.25f, 19.75f}});
    EXPECT_EQ(s.view.centreLat, 10.25f);
    EXPECT_EQ(s.view.centreLon, 19.75f);
}

TEST_F(ViewAimTest, TheMeridiansFollowTheSpinTheMatrixKeeps)
{
    // A spin past a turn (an arrow key across it, the rotation) is brought
    // within the turn first: the meridian table is that of the kept spin.
    s.lonSpacing = 10;
    for (int k = 0; k < 100; ++k) {
        for (const float turn : {kTwoPi, -kTwoPi}) {
            const float spin = static_cast<float>(k) * 0.0628f + turn;
            AimView(s, ViewAim{{spin, -0.3f, 0}});
            ASSERT_GE(s.view.spinAngle, 0);
            ASSERT_LT(s.view.spinAngle, kTwoPi);
            const GridState built = s.grid;
            BuildMeridianTable(s);
            EXPECT_EQ(built.meridianCos, s.grid.meridianCos) << spin;
            EXPECT_EQ(built.meridianSin, s.grid.meridianSin) << spin;
        }
    }
}

TEST_F(ViewAimTest, OnlyAGivenMagnificationIsSetClampedWithItsGrid)
{
    s.gridAuto = true;
    s.latSpacing = s.lonSpacing = 7;  // typed before the switch went back to automatic
    AimView(s, ViewAim{AnglesFacing(0, 0)});
    EXPECT_EQ(s.latSpacing, 7) << "no magnification, no new spacing";

    ViewAim aim = AimOf(s.view);
    aim.magnification = 50;
    AimView(s, aim);
    EXPECT_FLOAT_EQ(s.view.magnification, 10);
    EXPECT_FLOAT_EQ(s.view.halfHeight, 637.8f);
    EXPECT_NE(s.latSpacing, 7);
    // The visible region follows the new window.
    EXPECT_GT(s.view.visLatMin, -20);
    EXPECT_LT(s.view.visLatMax, 20);
}

TEST_F(ViewAimTest, ATypedCentreTurnsTheAnglesAtOnceAndTheViewAtTheNextAim)
{
    AimView(s, ViewAim{AnglesFacing(0, 0)});
    const ViewMatrix before = s.matrix;
    FaceLatitude(s.view, 52);
    FaceLongitude(s.view, 75);
    EXPECT_EQ(s.matrix.m11, before.m11) << "nothing rebuilt yet";
    EXPECT_EQ(s.view.centreLat, 52);
    EXPECT_EQ(s.view.centreLon, 75);
    AimView(s, AimOf(s.view));
    const ViewPoint v = ToView(s.matrix, LatLonToGlobePoint(52, 75));
    EXPECT_NEAR(v.screenX, 0, 3);
    EXPECT_NEAR(v.screenY, 0, 3);
}

}  // namespace
}  // namespace view_test
