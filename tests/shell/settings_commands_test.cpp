#include "geometry/fixed_math.h"
#include "tests/shell/shell_fixture.h"

namespace shell_test {
namespace {

class SettingsCommandsTest : public ShellTest {};

const std::string kGrid = "Enter Esc Right Right Enter ";
const std::string kColor = "Enter Esc Right Right Right Enter ";
const std::string kSpecial = "Enter Esc Left Left Left Enter ";
const std::string kSpecialBar = " Rotate   Stars   Scale   Distance   Aspect";

// Builds the expected bar without padding, so callers must pass the full widths: 3 characters for
// the switches, as in "ON ", and 13 for the last, as in " by User     ".
std::string GridBar(const char* status, const char* labels, const char* define)
{
    return std::string("GRID: -Status[ ") + status + " ] -Labels[ " + labels + " ] -Define[ " + define +
           " ]  Spacing  Update!";
}

TEST_F(SettingsCommandsTest, GridSwitchesShowInTheBar)
{
    struct Case {
        const char* keys;
        std::string bar;
    };
    const Case cases[] = {
        {"Enter", GridBar("OFF", "OFF", "Automatically")},
        {"Right Enter", GridBar("ON ", "ON ", "Automatically")},
        {"Right Right Enter", GridBar("ON ", "OFF", " by User     ")},
        // Status OFF makes the spacing automatic again.
        {"Right Right Enter Left Left Enter", GridBar("OFF", "OFF", "Automatically")},
        {"Enter Enter", GridBar("ON ", "OFF", "Automatically")},
    };
    for (const Case& c : cases) {
        auto run = RunKeys(kGrid + c.keys);
        EXPECT_EQ(run->Row(25), c.bar) << c.keys;
        EXPECT_EQ(run->s.menuId, MenuId::Grid) << c.keys;
    }
}

TEST_F(SettingsCommandsTest, SpacingPromptsCheckTheirRanges)
{
    auto prompt = RunKeys(kGrid + "Right Right Right Enter");
    EXPECT_EQ(prompt->Row(25), "Enter Latitude Line Spacing Interval: 40");
    struct Case {
        const char* lat;
        const char* lon;
        float latSpacing, lonSpacing;
    };
    const Case cases[] = {
        {"CtrlY '180' Enter", "CtrlY '500' Enter", 40, 500},
        {"CtrlY '0' Enter", "CtrlY '0' Enter", 40, 40},
        {"CtrlY '179.5' Enter", "CtrlY '7' Enter", 179.5f, 7},
        // Finer than a grid that draws within a frame.
        {"CtrlY '.0001' Enter", "CtrlY '.0011' Enter", 40, 40},
        {"CtrlY '.5' Enter", "CtrlY '.5' Enter", 0.5f, 0.5f},
        {"Esc", "Esc", 40, 40},
    };
    for (const Case& c : cases) {
        auto run = RunKeys(kGrid + "Right Right Right Enter " + c.lat + " " + c.lon);
        EXPECT_FLOAT_EQ(run->s.scene.latSpacing, c.latSpacing) << c.lat;
        EXPECT_FLOAT_EQ(run->s.scene.lonSpacing, c.lonSpacing) << c.lon;
        // Whatever was typed, the spacing is now the user's.
        EXPECT_EQ(run->Row(25), GridBar("ON ", "OFF", " by User     ")) << c.lat;
    }
}

TEST_F(SettingsCommandsTest, GridUpdateThatDoesNotFitSwitchesTheGridOff)
{
    const std::string keys = kGrid + "Right Right Right Enter CtrlY '1' Enter CtrlY '10' Enter Right Enter";
    const RunOptions small{.freeMemory = [] { return int64_t{20000}; }};
    auto message = RunKeys(keys, small);
    EXPECT_EQ(message->Row(25), "Not Enough Memory for Grid; ... Increase the Seperation Interval");
    EXPECT_EQ(message->backend.Tones(), (std::vector<ToneRecord>{{2000, 1}}));
    EXPECT_EQ(message->s.scene.gridOn, 0);
    EXPECT_EQ(message->s.scene.grid.lastCircle, -1);
    auto back = RunKeys(keys + " x", small);
    EXPECT_EQ(back->s.menuId, MenuId::Grid);
    EXPECT_EQ(back->Row(25), GridBar("OFF", "OFF", " by User     "));
    EXPECT_EQ(back->s.motionState, MotionState::RedrawPending);

    auto fits = RunKeys(keys);
    EXPECT_EQ(fits->s.scene.gridOn, 1);
    EXPECT_EQ(fits->s.menuId, MenuId::Grid);
    EXPECT_EQ(fits->s.motionState, MotionState::Waiting);  // left the menu and redrew
    EXPECT_GT(fits->s.scene.grid.lastCircle, 40);
    EXPECT_EQ(fits->Row(25), "");
}

TEST_F(SettingsCommandsTest, ColourEditorRecoloursThroughThePalette)
{
    auto editing = RunKeys(kColor + "Enter Up Up");
    EXPECT_EQ(editing->Row(25), "Use \x18\x19 arrow keys to change color for: Water");
    EXPECT_EQ(editing->CellAttributes(25, 43), (std::vector<int>{0, kWaterAttr}));  // "W"
    EXPECT_EQ(editing->screen.CurrentPalette()[kWaterAttr], 3);
    EXPECT_EQ(editing->s.classColour[1], 1);

    struct Case {
        const char* keys;
        int item;
        int colour;
    };
    const Case cases[] = {
        {"Enter Up Up Enter", 1, 3},
        {"Enter Down Down Enter", 1, 62},
        {"Enter Down Enter Enter Up Enter", 1, 1},
        {"Enter Down Down Enter Enter Up Enter", 1, 0},
        {"Enter Up Up Esc", 1, 1},  // Esc restores the colour shown before
        {"Left Enter Up Enter", 8, 1},
        {"Enter wheel:2 Enter", 1, 3},  // the wheel steps as Up and Down do
        {"Enter wheel:-1@300,200 wheel:-1 Enter", 1, 62},
        {"Enter wheel:3 rclick:5,5", 1, 1},
    };
    const int attrs[] = {0,          kWaterAttr, kLandAttr,      kCoastAttr, kRiverAttr, kCountryAttr,
                         kStateAttr, kGridAttr,  kBackgroundAttr};
    for (const Case& c : cases) {
        auto run = RunKeys(kColor + c.keys);
        EXPECT_EQ(run->s.classColour[c.item], c.colour) << c.keys;
        EXPECT_EQ(run->screen.CurrentPalette()[attrs[c.item]], c.colour) << c.keys;
        EXPECT_EQ(run->s.menuId, MenuId::Color) << c.keys;
    }
    // The background's name is shown in white, since its own colour is the background.
    auto background = RunKeys(kColor + "Left Enter");
    EXPECT_EQ(background->Row(25), "Use \x18\x19 arrow keys to change color for: Background");
    EXPECT_EQ(background->CellAttributes(25, 43), (std::vector<int>{0, 15}));
}

TEST_F(SettingsCommandsTest, RotateSwitch)
{
    auto shown = RunKeys(kSpecial + "Enter Up");
    EXPECT_EQ(shown->Row(25), "Rotation is ON");
    auto off = RunKeys(kSpecial + "Enter Up Up Enter");
    EXPECT_EQ(off->s.rotateSetting, 0);
    EXPECT_EQ(off->s.motionState, MotionState::Waiting);
    EXPECT_EQ(off->s.menuId, MenuId::Special);
    EXPECT_EQ(off->Row(25), kSpecialBar);
    auto prompt = RunKeys(kSpecial + "Enter Down Esc");
    EXPECT_EQ(prompt->Row(25), "Enter Rotaion Update Increment (degrees): 1");
    struct Case {
        const char* keys;
        float increment;
    };
    const Case cases[] = {{"Esc", 1}, {"CtrlY '360' Enter", 1}, {"CtrlY '0' Enter", 1}, {"CtrlY '359' Enter", 359}};
    for (const Case& c : cases) {
        auto run = RunKeys(kSpecial + "Enter Down Esc " + c.keys, {.maxMs = 1500});
        EXPECT_FLOAT_EQ(run->s.rotateIncrement, c.increment) << c.keys;
        EXPECT_EQ(run->s.rotateSetting, 1) << c.keys;
        EXPECT_EQ(run->s.motionState, MotionState::Rotating) << c.keys;  // still rotating
    }
}

TEST_F(SettingsCommandsTest, StarsSwitchBuildsOrReleasesTheTable)
{
    auto shown = RunKeys(kSpecial + "Right Enter Down");
    EXPECT_EQ(shown->Row(25), "Display Stars: YES");
    auto on = RunKeys(kSpecial + "Right Enter Down Enter");
    EXPECT_EQ(on->s.scene.starsOn, 1);
    EXPECT_EQ(on->s.scene.stars.size(), 501u);
    EXPECT_EQ(on->s.motionState, MotionState::Waiting);
    EXPECT_GT(on->CountVisible(15), 0);
    EXPECT_GT(on->CountVisible(7), 0);
    auto off = RunKeys(kSpecial + "Right Enter Down Enter Esc Enter Down Esc");
    EXPECT_EQ(off->s.scene.starsOn, 0);
    EXPECT_TRUE(off->s.scene.stars.empty());
    EXPECT_EQ(off->CountVisible(7), 0);
}

TEST_F(SettingsCommandsTest, ScaleSwitchesTheGridOffEvenWhenLeftWithEsc)
{
    auto esc = RunKeys(kSpecial + "Right Right Enter Up Esc");
    EXPECT_EQ(esc->s.scene.scaleOn, 1);
    EXPECT_EQ(esc->s.scene.gridOn, 0);
    EXPECT_EQ(esc->s.menuId, MenuId::Special);
    EXPECT_EQ(esc->Row(25), kSpecialBar);
    auto enter = RunKeys(kSpecial + "Right Right Enter Up Enter");
    EXPECT_EQ(enter->s.scene.scaleOn, 1);
    EXPECT_EQ(enter->s.scene.gridOn, 0);
    EXPECT_EQ(enter->Row(25), "");          // left the menu; the detail is shown
    EXPECT_GT(enter->CountVisible(15), 0);  // the scale's ticks and numbers
}

TEST_F(SettingsCommandsTest, AspectPromptRefusesOutOfRangeValues)
{
    const std::string aspect = kSpecial + "Left Enter ";
    auto prompt = RunKeys(aspect);
    EXPECT_EQ(prompt->Row(25), "Adjust the Screen Aspect Ratio (enter value between 0.5 & 2.0): 1.317568");
    auto refused = RunKeys(aspect + "CtrlY '2.5' Enter");
    EXPECT_FLOAT_EQ(refused->s.scene.view.aspect, 1.3175676f);
    EXPECT_EQ(refused->backend.Tones(), (std::vector<ToneRecord>{{2000, 1}}));
    EXPECT_EQ(refused->Row(25), kSpecialBar);
    auto accepted = RunKeys(aspect + "CtrlY '1' Enter");
    EXPECT_FLOAT_EQ(accepted->s.scene.view.aspect, 1);
    EXPECT_FLOAT_EQ(accepted->s.scene.view.magnification, 0.9f);
    EXPECT_FLOAT_EQ(accepted->s.scene.view.halfWidth, accepted->s.scene.view.halfHeight);
    EXPECT_EQ(accepted->s.scene.stars.size(), 501u);
    EXPECT_TRUE(accepted->Row(25).starts_with("use: { "));
    EXPECT_TRUE(accepted->backend.Tones().empty());
}

}  // namespace
}  // namespace shell_test
