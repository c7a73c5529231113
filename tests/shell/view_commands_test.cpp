/*
 * Types the view commands and checks their effect: the zoom keys, the magnification prompts
 * reached by key and by menu, and the latitude, longitude and update items. Each RunKeys call is a
 * fresh run from start-up, so a test that compares stages repeats the keys with more added instead
 * of continuing a run. River pixels serve as the sign of a full drawing, because the outline shown
 * after a turn has none. The last test uses no keys and calls the KeyStop conversions directly.
 */
#include "shell/view_commands.h"

#include "geometry/fixed_math.h"
#include "tests/shell/shell_fixture.h"
#include "view/key_stop.h"

namespace shell_test {
namespace {

class ViewCommandsTest : public ShellTest {};

const std::string kMaximum = "Maximum magnification for this map file has been reached";

TEST_F(ViewCommandsTest, ZoomInClampsToTheMaximumThenRefuses)
{
    // From 2.9 one step up would give 2.9 * 1.1 = 3.19, beyond the map's maximum of 3, so the
    // first + lands on 3 without a tone. A second + starts at 3 and is refused with a tone and the
    // message.
    auto clamped = RunKeys("Enter Z CtrlY '2.9' Enter wait:1000 +");
    EXPECT_FLOAT_EQ(clamped->s.scene.view.magnification, 3);
    EXPECT_TRUE(clamped->backend.Tones().empty());
    EXPECT_EQ(clamped->Row(4).substr(64), "MAG =   3.0x");

    auto refused = RunKeys("Enter Z CtrlY '2.9' Enter wait:1000 + +");
    EXPECT_FLOAT_EQ(refused->s.scene.view.magnification, 3);
    ASSERT_EQ(refused->backend.Tones().size(), 1u);
    EXPECT_EQ(refused->backend.Tones()[0], (ToneRecord{2000, 1}));
    // Written over the orientation prompt, which it covers completely.
    EXPECT_EQ(refused->Row(25), kMaximum);
}

TEST_F(ViewCommandsTest, ZoomStepsAndTheLowerLimit)
{
    auto in = RunKeys("Enter +");
    // Steps multiply the current value, so + and - do not cancel out: 1.1 * 0.9 leaves 0.99 of the
    // start.
    EXPECT_FLOAT_EQ(in->s.scene.view.magnification, 0.83333f * 1.1f);
    auto out = RunKeys("Enter -");
    EXPECT_FLOAT_EQ(out->s.scene.view.magnification, 0.83333f * 0.9f);
    // A step down would give 0.05 * 0.9 = 0.045, so the value stays at the limit. Unlike a refused
    // + this makes no sound.
    auto floor = RunKeys("Enter Z CtrlY '0.05' Enter wait:1000 -");
    EXPECT_FLOAT_EQ(floor->s.scene.view.magnification, 0.05f);
    EXPECT_TRUE(floor->backend.Tones().empty());
}

TEST_F(ViewCommandsTest, MagnificationPromptRedrawsEvenWhenCancelled)
{
    // The baseline: a turn leaves the outline without a river. River pixels after Z and Esc below
    // therefore prove a redraw.
    auto outline = RunKeys("Enter Right");
    ASSERT_EQ(outline->CountVisible(kRiverAttr), 0);
    auto run = RunKeys("Enter Right Z");
    EXPECT_EQ(run->Row(25).substr(0, 27), "Enter Magnification Level: ");
    auto cancelled = RunKeys("Enter Right Z Esc");
    EXPECT_FLOAT_EQ(cancelled->s.scene.view.magnification, 0.83333f);
    EXPECT_GT(cancelled->CountVisible(kRiverAttr), 0);
    EXPECT_EQ(cancelled->s.motionState, MotionState::Waiting);
}

TEST_F(ViewCommandsTest, OnlyTheMenuMagnificationAcceptsASpace)
{
    // The prompt behind Z drops the space as it is typed, so the stored text is already 1.5. The
    // menu prompt below keeps it in the text, and the number read from that text is still 1.5.
    auto key = RunKeys("Enter Z CtrlY '1 .5' Enter");
    EXPECT_EQ(key->s.magnificationText, "1.5");
    EXPECT_FLOAT_EQ(key->s.scene.view.magnification, 1.5f);
    const std::string factor = "Enter Esc Enter Left Enter Right Right Enter";
    auto prompt = RunKeys(factor);
    EXPECT_EQ(prompt->Row(25).substr(0, 37), "Enter Magnification Factor (Max= 3 ):");
    auto menu = RunKeys(factor + " CtrlY '1 .5' Enter");
    EXPECT_EQ(menu->s.magnificationText, "1 .5");
    EXPECT_FLOAT_EQ(menu->s.scene.view.magnification, 1.5f);
    // The prompt stays in the menu.
    EXPECT_EQ(menu->s.menuId, MenuId::Coordinates);
    // A typed value above the map's maximum is brought down to 3, not rejected.
    auto high = RunKeys(factor + " CtrlY '7' Enter");
    EXPECT_FLOAT_EQ(high->s.scene.view.magnification, 3);
}

// Ends in the Coordinates menu on its first item, Latitude. Each Right moves on one item, to
// Longitude, Magnification and Update!, and Enter opens the selected one.
const std::string kCoordinates = "Enter Esc Enter Left Enter ";

TEST_F(ViewCommandsTest, LatitudePromptTakesAnyValueAndWaitsForUpdate)
{
    auto shown = RunKeys(kCoordinates + "Enter");
    EXPECT_EQ(shown->Row(25), "Enter LAT value between -90 & 90 deg: 30");
    // CtrlY clears the preset 30 before the digits go in. The range in the prompt is not enforced:
    // 120 is kept, and the tilt becomes the latitude negated, in radians.
    auto typed = RunKeys(kCoordinates + "Enter CtrlY '120' Enter");
    EXPECT_FLOAT_EQ(typed->s.scene.view.centreLat, 120);
    EXPECT_NEAR(typed->s.scene.view.tiltAngle, -120 * kDegToRad, 1e-6);
    EXPECT_EQ(typed->s.menuId, MenuId::Coordinates);
    EXPECT_EQ(typed->Row(25), " -Center View at[ Latitude  Longitude ]   Magnification   Update!");
    auto cancelled = RunKeys(kCoordinates + "Enter Esc");
    EXPECT_NEAR(cancelled->s.scene.view.tiltAngle, -30 * kDegToRad, 1e-6);
}

TEST_F(ViewCommandsTest, LongitudePromptShowsANormalisedLongitude)
{
    // Seventy steps of 6 degrees turn the globe more than once round.
    std::string keys = "Enter";
    for (int i = 0; i < 70; ++i) keys += " Right";
    auto run = RunKeys(keys + " Esc Enter Left Enter Right Enter");
    const std::string row = run->Row(25);
    const std::string prompt = "Enter LON value between -180 & 180 deg:";
    // Must hold before the number is cut out, since substr and stof throw on a row that is too
    // short or has no number there.
    ASSERT_TRUE(row.starts_with(prompt)) << row;
    const float shown = std::stof(row.substr(prompt.size()));
    // -90 - 70 * 6.00002 is about -510, which normalises to -150. The tolerance covers rounding
    // over seventy steps.
    EXPECT_NEAR(shown, NormalizeLongitude(-90 - 70 * 6.00002f), 0.01);
    EXPECT_GE(shown, -180);
    EXPECT_LT(shown, 180);
    auto typed = RunKeys(keys + " Esc Enter Left Enter Right Enter CtrlY '-200' Enter");
    // Only the value offered is normalised; a typed -200 is stored as it is.
    EXPECT_FLOAT_EQ(typed->s.scene.view.centreLon, -200);
}

TEST_F(ViewCommandsTest, UpdateLeavesTheMenuAndDrawsTheNewCentre)
{
    auto run = RunKeys(kCoordinates + "Enter CtrlY '0' Enter Right Enter CtrlY '-80' Enter Right Right Enter");
    EXPECT_EQ(run->s.menuId, MenuId::Coordinates);
    EXPECT_EQ(run->s.menuItem, 4);
    EXPECT_NEAR(run->s.scene.view.tiltAngle, 0, 1e-6);
    // The spin is the longitude negated, so -80 gives +80 degrees.
    EXPECT_NEAR(run->s.scene.view.spinAngle, 80 * kDegToRad, 1e-5);
    EXPECT_EQ(run->s.motionState, MotionState::Waiting);
    EXPECT_GT(run->CountVisible(kRiverAttr), 0);
    EXPECT_EQ(run->Row(25), "");
    // The menu id and item outlast the closed menu, so a later Esc finds Update!, item 4, still
    // selected.
    auto again = RunKeys(kCoordinates + "Right Right Right Enter Esc");
    EXPECT_EQ(again->s.menuId, MenuId::Coordinates);
    EXPECT_EQ(again->s.menuItem, 4);
}

TEST(DrawingKeyStop, TheLoopsStateGoesInAndTheKeyThatStoppedTheDrawingComesBack)
{
    // An empty script with no time allowed: the program is never run, only its state is used.
    ProgramRun run({}, 0);
    struct Case {
        MotionState before;
        bool stepKeyRead;
        MotionState after;
    };
    // While the globe turns the grid runs on through a key; a key read
    // between the map's steps stops the turning, one read by the grid only
    // leaves it to the loop.
    for (const Case c : {Case{MotionState::Waiting, true, MotionState::Waiting},
                         Case{MotionState::Rotating, true, MotionState::Waiting},
                         Case{MotionState::Rotating, false, MotionState::Rotating}}) {
        run.s.motionState = c.before;
        // Different keys going in and coming out show that each conversion really copies lastKey.
        run.s.lastKey = "a";
        KeyStop stop = KeyStopFor(run.s, true);
        EXPECT_TRUE(stop.drawToEnd);
        EXPECT_EQ(stop.keyEndsGrid, c.before == MotionState::Waiting);
        EXPECT_EQ(stop.key, "a");
        // Setting the key and the flag by hand plays the part of a drawing that was interrupted.
        stop.key = "x";
        stop.stepKeyRead = c.stepKeyRead;
        TakeKeyStop(run.s, stop);
        EXPECT_EQ(run.s.lastKey, "x");
        EXPECT_EQ(run.s.motionState, c.after);
    }
}

}  // namespace
}  // namespace shell_test
