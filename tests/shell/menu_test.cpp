/*
 * Drives the whole program with scripted keys and checks the menu bar it leaves behind. RunKeys
 * plays a string of keys and hands back the finished run, whose screen cells, tones and program
 * state are then compared. The key strings are paths through the menus: Enter first passes the
 * welcome screen, Esc opens the bar, and an arrow that runs off one end wraps to the other, so
 * Left Left Left reaches Special faster than five Rights. Changing the order or number of entries
 * therefore changes what these strings reach.
 */
#include "shell/menu.h"

#include "shell/menu_table.h"
#include "tests/shell/shell_fixture.h"

namespace shell_test {
namespace {

class MenuTest : public ShellTest {};

const std::string kTopBar = " Find   Map   Grid   Color   Features   Special   Save!   Quit";

// The highlighted item shows attribute 3 behind attribute 4 letters; the
// rest of the band attribute 12 behind attribute 11.
bool Highlighted(const ProgramRun& run, int column0)
{
    // column0 counts from 0, like the columns of the menu table, while CellAttributes counts from
    // 1. A blank cell holds the band's attribute alone, so looking for 3 works on blanks as well
    // as on letters.
    const auto attrs = run.CellAttributes(25, column0 + 1);
    return std::find(attrs.begin(), attrs.end(), 3) != attrs.end();
}

TEST_F(MenuTest, EscOpensTheBarWithTitleAndTintedBand)
{
    auto run = RunKeys("Enter Esc");
    EXPECT_EQ(run->Row(1), std::string(24, ' ') + " KESTRAN");
    EXPECT_EQ(run->Row(25), kTopBar);
    EXPECT_EQ(run->CellAttributes(25, 2), (std::vector<int>{3, 4}));    // "F" of Find
    EXPECT_EQ(run->CellAttributes(25, 9), (std::vector<int>{11, 12}));  // "M" of Map
    EXPECT_EQ(run->CellAttributes(1, 1), (std::vector<int>{12}));
    auto slash = RunKeys("Enter /");
    EXPECT_EQ(slash->Row(25), kTopBar);
}

TEST_F(MenuTest, HighlightWrapsAtBothEnds)
{
    auto left = RunKeys("Enter Esc Left");
    // Left from Find, item 1, wraps to Quit, item 8, whose Q stands at column 58 counted from 0.
    EXPECT_EQ(left->s.menuItem, 8);
    EXPECT_TRUE(Highlighted(*left, 58));
    EXPECT_FALSE(Highlighted(*left, 1));
    auto right = RunKeys("Enter Esc Left Right");
    EXPECT_EQ(right->s.menuItem, 1);
    EXPECT_TRUE(Highlighted(*right, 1));
}

TEST_F(MenuTest, ClosingRestoresTheScreenPixelForPixel)
{
    // The first Right comes before the menu opens and belongs to both runs, so what remains to
    // differ is the visit to the Grid menu and back.
    auto shown = RunKeys("Enter Right");
    auto closed = RunKeys("Enter Right Esc Right Right Enter Esc Esc");
    EXPECT_EQ(closed->screen.VisiblePixels(), shown->screen.VisiblePixels());
    // Closing the bar with Esc puts the highlight back on Find, although Grid was the last item
    // entered.
    EXPECT_EQ(closed->s.menuItem, 1);
    EXPECT_EQ(closed->s.menuId, MenuId::Top);
}

TEST_F(MenuTest, OtherKeysGiveTheShortToneAndChangeNothing)
{
    auto run = RunKeys("Enter Esc Right Up Down q");
    // Three tones for Up, Down and q also mean that Enter, Esc and Right made none, since the
    // record covers the whole run.
    EXPECT_EQ(run->backend.Tones().size(), 3u);
    for (const ToneRecord& t : run->backend.Tones()) EXPECT_EQ(t, (ToneRecord{2000, 0.5f}));
    EXPECT_EQ(run->s.menuId, MenuId::Top);
    EXPECT_EQ(run->s.menuItem, 2);
    EXPECT_EQ(run->Row(25), kTopBar);
}

TEST_F(MenuTest, EscReturnsToTheParentWithTheItemThatLedThere)
{
    struct Case {
        const char* keys;
        MenuId menuId;
        int menuItem;
        std::string bar;
    };
    // Backing out of the place menu lands on Place1 even when Place2 was chosen, whereas Special
    // comes back with Distance, item 4, still highlighted.
    const Case cases[] = {
        // Find, Coordinates, then Esc: Find with Coordinates.
        {"Enter Esc Enter Left Enter Esc", MenuId::Find, 3, std::string(kFindMenuText)},
        // Special, Distance, Place2, then Esc twice: Distance with Place1, Special with Distance.
        {"Enter Esc Left Left Left Enter Left Left Enter Right Enter Esc", MenuId::Distance, 1,
         " Find the Seperation Distance Between [ Place1 & Place2 ]"},
        {"Enter Esc Left Left Left Enter Left Left Enter Right Enter Esc Esc", MenuId::Special, 4,
         " Rotate   Stars   Scale   Distance   Aspect"},
        // Quit, NO: the top bar with Quit.
        {"Enter Esc Left Enter Enter", MenuId::Top, 8, kTopBar},
    };
    for (const Case& c : cases) {
        auto run = RunKeys(c.keys);
        EXPECT_EQ(run->s.menuId, c.menuId) << c.keys;
        EXPECT_EQ(run->s.menuItem, c.menuItem) << c.keys;
        EXPECT_EQ(run->Row(25), c.bar) << c.keys;
    }
}

// Each switch flips on Enter or a click and shows its new state in its
// field at once; Esc goes back to Features on the top bar.
TEST_F(MenuTest, FeaturesMenuFlipsEachSwitchInItsField)
{
    // The trailing blank matters: the cases append their keys directly to this string. Four Rights
    // lead from item 1 to Features, item 5.
    const std::string open = "Enter Esc Right Right Right Right Enter ";
    auto shown = RunKeys(open);
    EXPECT_EQ(shown->s.menuId, MenuId::Features);
    EXPECT_EQ(shown->Row(25), " Features: Mountains[ON ] Cities[ON ] Night_side[OFF] Detail[OFF] Names[ON ]");
    struct Case {
        std::string keys;
        std::string field;
        bool (*state)(const ProgramState&);
    };
    // Each case starts in a fresh program, so the switches begin as in the bar above. Left from
    // Mountains wraps to Names, and two Lefts give Detail. With cells 8 pixels wide, the click at
    // x 300 falls in column 37, the blank just ahead of Night_side.
    const Case cases[] = {
        {"Enter", "Mountains[OFF]", [](const ProgramState& s) { return !s.scene.mountainsOn; }},
        {"Right Enter", "Cities[OFF]", [](const ProgramState& s) { return !s.scene.citiesOn; }},
        {"Right Right Enter", "Night_side[ON ]", [](const ProgramState& s) { return s.scene.nightSideOn; }},
        {"Left Left Enter", "Detail[ON ]", [](const ProgramState& s) { return s.liveDetail; }},
        {"Left Enter", "Names[OFF]", [](const ProgramState& s) { return !s.scene.namesOn; }},
        {"click:300,342", "Night_side[ON ]", [](const ProgramState& s) { return s.scene.nightSideOn; }},
        {"Enter Enter", "Mountains[ON ]", [](const ProgramState& s) { return s.scene.mountainsOn; }},
    };
    for (const Case& c : cases) {
        auto run = RunKeys(open + c.keys);
        EXPECT_NE(run->Row(25).find(c.field), std::string::npos) << c.keys << ": " << run->Row(25);
        EXPECT_TRUE(c.state(run->s)) << c.keys;
    }
    auto back = RunKeys(open + "Enter Esc");
    EXPECT_EQ(back->Row(25), kTopBar);
    EXPECT_EQ(back->s.menuItem, 5);
}

TEST_F(MenuTest, LeavingCommandKeepsThePositionForTheNextVisit)
{
    // Special, Stars, Enter on the switch: the menu is left and the globe
    // redrawn; the next Esc shows Special with Stars.
    auto run = RunKeys("Enter Esc Left Left Left Enter Right Enter Enter Esc");
    EXPECT_EQ(run->s.menuId, MenuId::Special);
    EXPECT_EQ(run->s.menuItem, 2);
    EXPECT_EQ(run->Row(25), " Rotate   Stars   Scale   Distance   Aspect");
    // Column 9 is the blank just before Stars, which starts at column 10; the highlight covers
    // that blank too.
    EXPECT_TRUE(Highlighted(*run, 9));
}

TEST_F(MenuTest, QuitYesEndsWithTheGoodbyeLine)
{
    // The Quit menu opens on NO, so Right is needed to reach YES before Enter.
    auto run = RunKeys("Enter Esc Left Enter Right Enter");
    EXPECT_EQ(run->exitStatus, 0);
    EXPECT_EQ(run->screen.Mode(), ScreenMode::Text);
    EXPECT_EQ(run->Row(1), " Thank You for using KESTRAN");
}

TEST_F(MenuTest, MapListLeftWithEscKeepsTheMapAndTheMenu)
{
    auto run = RunKeys("Enter Esc Right Enter Esc");
    // The name is still in the lower case it had at the start. Choosing this map from the list
    // would store it in capitals, as the next test shows, so the spelling proves that nothing was
    // loaded.
    EXPECT_EQ(run->s.mapFileName, "world50a.ks1");
    EXPECT_EQ(run->s.menuId, MenuId::Top);
    EXPECT_EQ(run->Row(25), kTopBar);
    EXPECT_EQ(run->Row(1), std::string(24, ' ') + " KESTRAN");
}

TEST_F(MenuTest, MapWithALowerLimitBringsTheMagnificationDownToIt)
{
    WriteIslandMap("detail.ks1", 40);
    RunOptions options;
    options.mapArgument = "detail.ks1";
    // Zooms to 30 on the first map, then picks the second line of the map list. That map allows
    // only 3, so the view must come down with it.
    auto run = RunKeys("Enter Z CtrlY '30' Enter wait:1000 Esc Right Enter Down Enter", options);
    EXPECT_EQ(run->s.mapFileName, "WORLD50A.KS1");
    EXPECT_FLOAT_EQ(run->s.store.map.maxMagnification, 3);
    EXPECT_FLOAT_EQ(run->s.scene.view.magnification, 3);
    // The half height follows from the magnification, 6378 / 3 = 2126 km; a clamp that changed
    // only the number would leave the picture at the old scale.
    EXPECT_FLOAT_EQ(run->s.scene.view.halfHeight, 6378.0f / 3);
}

TEST_F(MenuTest, EveryMenuDrawsItsTableEntry)
{
    struct Case {
        const char* keys;
        MenuId menuId;
    };
    const Case cases[] = {
        {"Enter Esc Enter", MenuId::Find},
        {"Enter Esc Right Right Enter", MenuId::Grid},
        {"Enter Esc Right Right Right Enter", MenuId::Color},
        {"Enter Esc Left Left Left Enter", MenuId::Special},
        {"Enter Esc Left Enter", MenuId::Quit},
        {"Enter Esc Enter Left Enter", MenuId::Coordinates},
        {"Enter Esc Left Left Left Enter Left Left Enter", MenuId::Distance},
        {"Enter Esc Left Left Left Enter Left Left Enter Enter", MenuId::PlaceSource},
    };
    for (const Case& c : cases) {
        auto run = RunKeys(c.keys);
        const MenuDefinition& menu = FindMenu(c.menuId);
        EXPECT_EQ(run->s.menuId, c.menuId) << c.keys;
        EXPECT_EQ(run->s.menuCount, menu.itemCount) << c.keys;
        EXPECT_EQ(run->s.menuParent, menu.parent) << c.keys;
        EXPECT_EQ(run->s.menuHome, menu.home) << c.keys;
        // The expected text is built from the run's own switches, so this compares the drawing
        // with the table and not with fixed wording. The other tests pin the wording.
        EXPECT_EQ(run->Row(25), MenuBarText(c.menuId, MenuSwitchesOf(run->s))) << c.keys;
        EXPECT_TRUE(Highlighted(*run, menu.items[0].column)) << c.keys;
    }
}

}  // namespace
}  // namespace shell_test
