/*
 * Each test runs the whole program on a script of keys and then reads the state it ended in: the
 * view's angles, pixels counted by attribute, and the text rows. Where a change is to be measured,
 * a second run supplies the value to compare with, so that a difference comes from the keys added.
 * The tests rest on two kinds of picture, the quick outline after a turning key and the detailed
 * map after Enter, and on rotation, which moves between Rotating and Waiting.
 */
#include <cmath>

#include "geometry/fixed_math.h"
#include "tests/shell/shell_fixture.h"
#include "view/outline_view.h"

namespace shell_test {
namespace {

float Degrees(float radians) { return static_cast<float>(radians / kDegToRad); }

// An angle difference brought into -180..180 degrees.
float Turn(float after, float before)
{
    // From 359 to 5 degrees the raw difference is -354; one addition of 360 makes it 6, the turn
    // really made.
    float d = Degrees(after - before);
    while (d > 180) d -= 360;
    while (d < -180) d += 360;
    return d;
}

class MainLoopTest : public ShellTest {};

TEST_F(MainLoopTest, DirectKeysTurnTheGlobeByOneStep)
{
    struct Case {
        const char* key;
        float spin, tilt, twist;  // degrees; the step is 5 / 0.83333 = 6
    };
    // Each key moves one angle only; the zeros check that the other two stay still.
    const Case cases[] = {
        {"Right", 6, 0, 0}, {"Left", -6, 0, 0}, {"Up", 0, 6, 0},
        {"Down", 0, -6, 0}, {"Tab", 0, 0, 6},   {"ShiftTab", 0, 0, -6},
    };
    auto start = RunKeys("Enter");
    for (const Case& c : cases) {
        auto run = RunKeys(std::string("Enter ") + c.key);
        EXPECT_NEAR(Turn(run->s.scene.view.spinAngle, start->s.scene.view.spinAngle), c.spin, 1e-3) << c.key;
        EXPECT_NEAR(Turn(run->s.scene.view.tiltAngle, start->s.scene.view.tiltAngle), c.tilt, 1e-3) << c.key;
        EXPECT_NEAR(Turn(run->s.scene.view.twistAngle, start->s.scene.view.twistAngle), c.twist, 1e-3) << c.key;
        // The outline view: grid and status, no map.
        EXPECT_EQ(run->CountVisible(kRiverAttr), 0) << c.key;
        EXPECT_TRUE(run->Row(25).starts_with("use: { ")) << c.key;
    }
}

TEST_F(MainLoopTest, TurningRightAfterTheMenuShowsTheSameGlobe)
{
    // The menu draws in pixel coordinates; the view drawn after it is closed
    // must be in the globe's window again, not a sea the size of the screen.
    auto plain = RunKeys("Enter Right");
    // The last script goes down into a submenu first, so it needs one Esc more to leave the menu.
    for (const char* keys : {"Enter Esc Esc Right", "Enter / Esc Right", "Enter Esc Enter Esc Esc Right"}) {
        auto run = RunKeys(keys);
        // The left edge at half height lies outside the globe's window, so water here would mean a
        // sea drawn over the screen.
        EXPECT_EQ(run->Pixel(0, 175), kBackgroundAttr) << keys;
        EXPECT_EQ(run->CountVisible(kWaterAttr), plain->CountVisible(kWaterAttr)) << keys;
    }
}

TEST_F(MainLoopTest, OutlineViewShowsTheNewCentre)
{
    auto run = RunKeys("Enter Right Up");
    const ViewState& v = run->s.scene.view;
    // The string index counts from 0, so the status text starts in column 65.
    EXPECT_EQ(run->Row(2).substr(64), LatitudeStatus(v.centreLat));
    EXPECT_EQ(run->Row(3).substr(64), LongitudeStatus(v.centreLon));
    EXPECT_EQ(run->Row(4).substr(64), "MAG =   0.8x");
    // Turned east and tilted: further west and further south than 30N 90W.
    EXPECT_LT(v.centreLon, -93);
    // One step is 6 degrees; limits 3 degrees from the start prove the move without fixing the
    // exact centre.
    EXPECT_LT(v.centreLat, 27);
}

TEST_F(MainLoopTest, StepShrinksWithMagnification)
{
    WriteIslandMap("world50a.ks1", 20);
    // The wait lets the detailed drawing finish, which would drop the key.
    auto before = RunKeys("Enter Z CtrlY '10' Enter");
    auto after = RunKeys("Enter Z CtrlY '10' Enter wait:1000 Right");
    // The step is 5 degrees divided by the magnification, here 5 / 10.
    EXPECT_FLOAT_EQ(after->s.scene.view.stepAngle, 0.5f);
    EXPECT_FLOAT_EQ(after->s.scene.view.magnification, 10);
    EXPECT_NEAR(Turn(after->s.scene.view.spinAngle, before->s.scene.view.spinAngle), 0.5, 1e-4);
}

TEST_F(MainLoopTest, OtherKeysChangeNothingAndAreSilent)
{
    auto plain = RunKeys("Enter");
    auto run = RunKeys("Enter q a 1 Space F1 PgUp Home Del Backspace");
    // Compared exactly, not nearly: an ignored key must not touch the angles at all.
    EXPECT_EQ(run->s.scene.view.spinAngle, plain->s.scene.view.spinAngle);
    EXPECT_EQ(run->s.scene.view.tiltAngle, plain->s.scene.view.tiltAngle);
    EXPECT_EQ(run->s.scene.view.magnification, plain->s.scene.view.magnification);
    EXPECT_TRUE(run->backend.Tones().empty());
    EXPECT_EQ(run->screen.VisiblePixels(), plain->screen.VisiblePixels());
}

TEST_F(MainLoopTest, EnterDrawsTheDetailedMap)
{
    auto outline = RunKeys("Enter Right");
    EXPECT_EQ(outline->CountVisible(kRiverAttr), 0);
    auto run = RunKeys("Enter Right Enter");
    EXPECT_GT(run->CountVisible(kRiverAttr), 0);
    EXPECT_EQ(run->s.motionState, MotionState::Waiting);
}

// Rotation on through Special, Rotate, Up (ON), Enter, then the increment.
const std::string kRotateOn = "Enter Esc Left Left Left Enter Enter Up Enter ";

TEST_F(MainLoopTest, RotationRunsFrameByFrameUntilAKey)
{
    auto run = RunKeys(kRotateOn + "CtrlY '2' Enter wait:400 x", {.maxMs = 1500});
    const ProgramState& s = run->s;
    // The key stops the motion, not the setting: rotation stays switched on while the state is
    // Waiting.
    EXPECT_EQ(s.rotateSetting, 1);
    EXPECT_FLOAT_EQ(s.rotateIncrement, 2);
    EXPECT_EQ(s.motionState, MotionState::Waiting);
    // Whole frames of 2 degrees each, the centre longitude following.
    const float spin = Degrees(s.scene.view.spinAngle);
    EXPECT_GT(std::abs(Turn(s.scene.view.spinAngle, static_cast<float>(90 * kDegToRad))), 1);
    // How many frames ran depends on timing, so only the distance to the nearest multiple of 2 is
    // checked: 96 - 90 leaves 0, 95 - 90 would leave 1.
    EXPECT_NEAR(std::remainder(spin - 90, 2.0f), 0, 1e-2);
    // The centre longitude is the spin negated, 90 giving -90; the remainder by 360 lets both
    // sides of the date line agree.
    EXPECT_NEAR(std::remainder(NormalizeLongitude(-spin) - s.scene.view.centreLon, 360.0f), 0, 1e-2);
    EXPECT_GE(s.scene.view.centreLon, -180);
    EXPECT_LT(s.scene.view.centreLon, 180);
    EXPECT_GT(run->CountVisible(kRiverAttr), 0);
}

TEST_F(MainLoopTest, ArrowStopsRotationAndEnterResumesIt)
{
    auto stopped = RunKeys(kRotateOn + "Enter wait:300 Right", {.maxMs = 1500});
    EXPECT_EQ(stopped->s.motionState, MotionState::Waiting);
    EXPECT_TRUE(stopped->Row(25).starts_with("use: { "));
    // The same script with an Enter after the arrow, so that key accounts for the change from
    // Waiting to Rotating.
    auto resumed = RunKeys(kRotateOn + "Enter wait:300 Right wait:1 Enter", {.maxMs = 1500});
    EXPECT_EQ(resumed->s.motionState, MotionState::Rotating);
}

}  // namespace
}  // namespace shell_test
