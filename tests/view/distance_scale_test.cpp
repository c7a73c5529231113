#include "view/distance_scale.h"

#include <gtest/gtest.h>

#include <cmath>

#include "screen/number_text.h"
#include "tests/view/details_fixture.h"

namespace details_test {
namespace {

TEST(ScaleSteps, StepReachAndCountFollowTheWindowHeight)
{
    struct Case {
        float halfHeight;
        double step;
        float reach;
        int steps;
    };
    for (const Case c : {
             Case{6378, 2000, 6000, 6},     // magnification 1
             Case{2551.2f, 1000, 2000, 4},  // 2.5
             Case{2126, 500, 2000, 8},      // 3
             Case{1000, 200, 1000, 10},     // a power of ten: 200, not 500
             Case{318.9f, 100, 300, 6},     // 20
             Case{1, 0.2, 1, 10},           // below one kilometre
         }) {
        const ScaleSteps got = ChooseScaleSteps(c.halfHeight);
        EXPECT_DOUBLE_EQ(got.stepKm, c.step) << c.halfHeight;
        EXPECT_FLOAT_EQ(got.reachKm, c.reach) << c.halfHeight;
        EXPECT_EQ(got.steps, c.steps) << c.halfHeight;
    }
    EXPECT_EQ(ChooseScaleSteps(0).steps, 0);
}

class DistanceScaleTest : public DetailsTest {
protected:
    int Column(float x) const { return Nint(screen.WorldToPixel(x, Axis::X)); }
    int Row(float y) const { return Nint(screen.WorldToPixel(y, Axis::Y)); }
};

TEST_F(DistanceScaleTest, AtMagnificationOneAxesTicksRingsAndLabels)
{
    DrawScale(s);
    SavePicture("scale_magnification_1");
    ASSERT_TRUE(screen.WorldWindowSet());

    // Dotted axes in attribute 7: every second pixel, between the ticks.
    const int axisRow = Row(0), axisColumn = Column(0);
    for (int x = Column(500); x < Column(1500); x += 2) {
        EXPECT_NE(Pixel(x, axisRow) == 7, Pixel(x + 1, axisRow) == 7) << x;
    }
    for (int y = Row(-1500); y < Row(-500); y += 2) {
        EXPECT_NE(Pixel(axisColumn, y) == 7, Pixel(axisColumn, y + 1) == 7) << y;
    }
    // The axes end at +-6000 km.
    EXPECT_EQ(Pixel(Column(6300), axisRow), 0);
    EXPECT_EQ(Pixel(axisColumn, Row(-6300)), 0);

    for (float d : {2000.f, 4000.f, 6000.f}) {
        // Ticks in attribute 15 on both half-axes, a pixel either side of
        // the axis (on the axis itself the rings put their dots).
        for (int side : {-1, 1}) {
            EXPECT_EQ(Pixel(axisColumn + side, Row(d)), 15) << d;
            EXPECT_EQ(Pixel(axisColumn + side, Row(-d)), 15) << d;
            EXPECT_EQ(Pixel(Column(d), axisRow + side), 15) << d;
            EXPECT_EQ(Pixel(Column(-d), axisRow + side), 15) << d;
        }
        // Rings of radius d in the grid attribute (44 degrees round).
        EXPECT_EQ(WorldPixel(s.circleCos[22] * d / 6378, s.circleSin[22] * d / 6378), kGridAttr) << d;
    }
    // No tick or ring beyond the last step.
    EXPECT_EQ(WorldPixel(s.circleCos[22] * 8000.f / 6378, s.circleSin[22] * 8000.f / 6378), 0);
    EXPECT_NE(Pixel(Column(7000), axisRow + 1), 15);

    // Labels -6000 ... 6000 at each tick, in attribute 15: along the
    // horizontal axis from the tick's column in row 166, along the vertical
    // axis from column 320, 8 pixels above the tick. Positive values start
    // with the empty cell of their leading space.
    for (int v = -6000; v <= 6000; v += 2000) {
        const std::string text = NumberText(static_cast<float>(v));
        EXPECT_TRUE(HasLabel(12, text, 15, Column(v), 166)) << text;
        EXPECT_TRUE(HasLabel(12, text, 15, 320, Row(v) - 8)) << text;
    }
    EXPECT_FALSE(HasLabel(12, " 8000", 15, Column(6000), 166, 40));
}

TEST_F(DistanceScaleTest, StepsBelowOneKilometreAreLabelledWithoutRoundingNoise)
{
    // A window 0.6 km high: steps of 0.1 km, and -R + 3d is not exactly 0.
    s.view.halfHeight = 0.3f;
    s.view.halfWidth = 0.3f * kDefaultAspect;
    screen.SetWorldWindow(-s.view.halfWidth, -0.3f, s.view.halfWidth, 0.3f);
    DrawScale(s);

    const char* texts[] = {"-.3", "-.2", "-.1", " 0", " .1", " .2", " .3"};
    for (int i = 0; i < 7; ++i) {
        const float v = -0.3f + 0.1f * i;
        EXPECT_TRUE(HasLabel(12, texts[i], 15, Column(v), 166)) << texts[i];
        // The top label lies above the surface here, the window's edge
        // being a whole number of steps.
        if (i < 6) {
            EXPECT_TRUE(HasLabel(12, texts[i], 15, 320, Row(v) - 8)) << texts[i];
        }
    }
}

}  // namespace
}  // namespace details_test
