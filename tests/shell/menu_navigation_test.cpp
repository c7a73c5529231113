/*
 * Checks the menu rules as plain functions, without running the program. NextMenuStep turns a
 * position and a key into a new position and an action, FindMenu gives a menu's item spans, and
 * MenuBarText gives its line of text; two small helpers normalize a longitude and step a colour.
 * The tests share no state. The tables belong together, since the positions Esc returns to are
 * items whose labels and columns are checked further down.
 */
#include <gtest/gtest.h>

#include <string>

#include "screen/keys.h"
#include "shell/main_loop.h"
#include "shell/menu_navigation.h"
#include "shell/menu_table.h"
#include "shell/settings_commands.h"
#include "view/view_geometry.h"

namespace {

struct NavigationCase {
    const char* rule;
    MenuPosition from;
    std::string key;
    MenuStep expected;
};

TEST(MenuNavigation, OneRulePerCase)
{
    // Positions are {menu, item}, with menu 0 as the top bar and items counted from 1. Esc ignores
    // the item it was pressed on and goes to a fixed item of the parent, so repeated Esc from
    // {146, 3} gives {46, 1}, {6, 4}, {0, 6} and then closes at {0, 1}. Refuse and RunCommand
    // leave the position as it was.
    const NavigationCase cases[] = {
        {"Right moves on", {0, 3}, KeyRight, {{0, 4}, MenuAction::MoveHighlight}},
        {"Right on the last item wraps to the first", {0, 8}, KeyRight, {{0, 1}, MenuAction::MoveHighlight}},
        {"Left moves back", {6, 3}, KeyLeft, {{6, 2}, MenuAction::MoveHighlight}},
        {"Left on the first item wraps to the last", {0, 1}, KeyLeft, {{0, 8}, MenuAction::MoveHighlight}},
        {"Left wraps in a two-item menu", {8, 1}, KeyLeft, {{8, 2}, MenuAction::MoveHighlight}},
        {"Esc on the top bar closes and resets the item", {0, 5}, KeyEsc, {{0, 1}, MenuAction::Close}},
        {"Esc in Find returns to Find on the top bar", {1, 2}, KeyEsc, {{0, 1}, MenuAction::DrawParent}},
        {"Esc in Grid returns to Grid", {3, 5}, KeyEsc, {{0, 3}, MenuAction::DrawParent}},
        {"Esc in Color returns to Color", {4, 8}, KeyEsc, {{0, 4}, MenuAction::DrawParent}},
        {"Esc in Special returns to Special", {6, 1}, KeyEsc, {{0, 6}, MenuAction::DrawParent}},
        {"Esc in Quit returns to Quit", {8, 2}, KeyEsc, {{0, 8}, MenuAction::DrawParent}},
        {"Esc in Coordinates returns to Find with Coordinates", {31, 4}, KeyEsc, {{1, 3}, MenuAction::DrawParent}},
        {"Esc in Distance returns to Special with Distance", {46, 2}, KeyEsc, {{6, 4}, MenuAction::DrawParent}},
        {"Esc in the place source returns to Place1", {146, 3}, KeyEsc, {{46, 1}, MenuAction::DrawParent}},
        {"Enter runs the highlighted item", {4, 7}, KeyEnter, {{4, 7}, MenuAction::RunCommand}},
        {"Up is refused", {0, 2}, KeyUp, {{0, 2}, MenuAction::Refuse}},
        {"Down is refused", {31, 1}, KeyDown, {{31, 1}, MenuAction::Refuse}},
        {"a letter is refused", {0, 2}, "q", {{0, 2}, MenuAction::Refuse}},
        {"Tab is refused", {3, 1}, KeyTab, {{3, 1}, MenuAction::Refuse}},
    };
    for (const NavigationCase& c : cases) EXPECT_EQ(NextMenuStep(c.from, c.key), c.expected) << c.rule;
}

TEST(MenuTable, EveryLabelStartsOneCharacterIntoItsHighlight)
{
    struct Label {
        int menu;
        int item;
        const char* text;
    };
    const Label labels[] = {
        {0, 1, "Find"}, {0, 2, "Map"}, {0, 3, "Grid"}, {0, 4, "Color"}, {0, 5, "Features"}, {0, 6, "Special"},
        {0, 7, "Save!"}, {0, 8, "Quit"}, {1, 1, "Index"}, {1, 2, "Enter"}, {1, 3, "Coordinates"},
        {4, 1, "Water"}, {4, 2, "Land"}, {4, 3, "Coast_Lines"}, {4, 4, "Rivers"}, {4, 5, "Countries"},
        {4, 6, "States"}, {4, 7, "Lat/Lon_Grid"}, {4, 8, "Background"}, {6, 1, "Rotate"}, {6, 2, "Stars"},
        {6, 3, "Scale"}, {6, 4, "Distance"}, {6, 5, "Aspect"}, {8, 1, "NO"}, {8, 2, "YES"},
        {31, 1, "Latitude"}, {31, 2, "Longitude"}, {31, 3, "Magnification"}, {31, 4, "Update!"},
        {46, 1, "Place1"}, {46, 2, "Place2"}, {146, 1, "Index"}, {146, 2, "Enter"}, {146, 3, "Coordinates"},
        {3, 1, "ON "}, {3, 2, "OFF"}, {3, 3, "Automatically"}, {3, 4, "Spacing"}, {3, 5, "Update!"},
    };
    for (const Label& l : labels) {
        const MenuDefinition& menu = FindMenu(l.menu);
        // Stops the test before items is indexed past the menu's last entry.
        ASSERT_LE(l.item, menu.itemCount) << l.menu;
        const MenuItemSpan span = menu.items[l.item - 1];
        // The switches are on, off and automatic because the menu 3 labels above expect ON, OFF
        // and Automatically in that state.
        const std::string text = MenuBarText(l.menu, 1, 0, 1);
        const std::string label = l.text;
        // The extra 1 is the blank before the label: Find has 4 letters, so its highlight must be
        // at least 5 wide, and with its span at column 0 the text starts at index 1.
        EXPECT_LE(label.size() + 1, static_cast<size_t>(span.width)) << l.text;
        EXPECT_EQ(text.substr(span.column + 1, label.size()), label) << "menu " << l.menu << " item " << l.item;
    }
}

TEST(MenuTable, GridMenuShowsItsSwitchesInFixedColumns)
{
    // Each switch text has a fixed width: ON carries a trailing blank and by User is padded to the
    // 13 characters of Automatically. Without that, Spacing and Update! would slide away from
    // their highlight spans.
    EXPECT_EQ(MenuBarText(3, 1, 0, 1),
              "GRID: -Status[ ON  ] -Labels[ OFF ] -Define[ Automatically ]  Spacing  Update!");
    EXPECT_EQ(MenuBarText(3, 0, 1, 0),
              "GRID: -Status[ OFF ] -Labels[ ON  ] -Define[  by User      ]  Spacing  Update!");
    EXPECT_EQ(MenuBarText(146, 0, 0, 0), MenuBarText(1, 0, 0, 0));
    EXPECT_EQ(MenuBarText(46, 0, 0, 0), " Find the Seperation Distance Between [ Place1 & Place2 ]");
}

TEST(NormalizeLongitude, BringsLongitudesIntoHalfOpenRange)
{
    // The two ends turn into each other: 180 gives -180 and -180 gives 180. For 540, one turn less
    // is 180, which in its turn becomes -180.
    const std::pair<float, float> cases[] = {
        {0, 0},       {179.5f, 179.5f}, {-179.5f, -179.5f}, {180, -180},   {-180, 180},
        {190, -170},  {-190, 170},      {540, -180},        {360, 0},      {-359, 1},
        {-180.5f, 179.5f},
    };
    for (auto [in, out] : cases) EXPECT_FLOAT_EQ(NormalizeLongitude(in), out) << in;
}

TEST(ColourEditor, StepsThroughSixtyThreeColoursAndWraps)
{
    struct Case {
        int from;
        bool up, down;
        int to;
    };
    // Colours run from 0 to 62, so up from 62 gives 0 and down from 0 gives 62. With neither key
    // pressed the colour stays.
    const Case cases[] = {{0, true, false, 1}, {61, true, false, 62}, {62, true, false, 0},
                          {0, false, true, 62}, {5, false, true, 4},  {7, false, false, 7}};
    for (const Case& c : cases) EXPECT_EQ(NextEditorColour(c.from, c.up, c.down), c.to) << c.from;
}

}  // namespace
