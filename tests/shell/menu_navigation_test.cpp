/*
 * The menu's rules are checked as plain functions, with nothing drawn and no command run.
 * NextMenuStep takes a position and a key and returns the new position with the action the caller
 * is to carry out. MenuBarText writes a menu's bar from the state of its switches, while FindMenu
 * gives the fixed columns of the highlight, so the two must agree for every item. The colour
 * editor's step is tested in the same way, by tables of input and result.
 */
#include "shell/menu_navigation.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/keys.h"
#include "shell/main_loop.h"
#include "shell/menu_table.h"
#include "shell/settings_commands.h"

namespace {

// `expected` holds the position as well as the action, so a refused key is also checked to leave
// the highlight where it was.
struct NavigationCase {
    const char* rule;
    MenuPosition from;
    std::string key;
    MenuStep expected;
};

TEST(MenuNavigation, OneRulePerCase)
{
    using enum MenuId;
    // Items count from 1. Esc in a submenu highlights the parent's item that leads to it, whatever
    // item was highlighted inside: from Grid, item 5, it goes to item 3 of the top bar, which is
    // Grid. On the top bar itself Esc closes the menu and goes back to item 1.
    const NavigationCase cases[] = {
        {"Right moves on", {Top, 3}, KeyRight, {{Top, 4}, MenuAction::MoveHighlight}},
        {"Right on the last item wraps to the first", {Top, 8}, KeyRight, {{Top, 1}, MenuAction::MoveHighlight}},
        {"Left moves back", {Special, 3}, KeyLeft, {{Special, 2}, MenuAction::MoveHighlight}},
        {"Left on the first item wraps to the last", {Top, 1}, KeyLeft, {{Top, 8}, MenuAction::MoveHighlight}},
        {"Left wraps in a two-item menu", {Quit, 1}, KeyLeft, {{Quit, 2}, MenuAction::MoveHighlight}},
        {"Esc on the top bar closes and resets the item", {Top, 5}, KeyEsc, {{Top, 1}, MenuAction::Close}},
        {"Esc in Find returns to Find on the top bar", {Find, 2}, KeyEsc, {{Top, 1}, MenuAction::DrawParent}},
        {"Esc in Grid returns to Grid", {Grid, 5}, KeyEsc, {{Top, 3}, MenuAction::DrawParent}},
        {"Esc in Color returns to Color", {Color, 8}, KeyEsc, {{Top, 4}, MenuAction::DrawParent}},
        {"Esc in Special returns to Special", {Special, 1}, KeyEsc, {{Top, 6}, MenuAction::DrawParent}},
        {"Esc in Quit returns to Quit", {Quit, 2}, KeyEsc, {{Top, 8}, MenuAction::DrawParent}},
        {"Esc in Coordinates returns to Find with Coordinates",
         {Coordinates, 4},
         KeyEsc,
         {{Find, 3}, MenuAction::DrawParent}},
        {"Esc in Distance returns to Special with Distance",
         {Distance, 2},
         KeyEsc,
         {{Special, 4}, MenuAction::DrawParent}},
        {"Esc in the place source returns to Place1",
         {PlaceSource, 3},
         KeyEsc,
         {{Distance, 1}, MenuAction::DrawParent}},
        {"Enter runs the highlighted item", {Color, 7}, KeyEnter, {{Color, 7}, MenuAction::RunCommand}},
        {"Up is refused", {Top, 2}, KeyUp, {{Top, 2}, MenuAction::Refuse}},
        {"Down is refused", {Coordinates, 1}, KeyDown, {{Coordinates, 1}, MenuAction::Refuse}},
        {"a letter is refused", {Top, 2}, "q", {{Top, 2}, MenuAction::Refuse}},
        {"Tab is refused", {Grid, 1}, KeyTab, {{Grid, 1}, MenuAction::Refuse}},
    };
    // The step depends on nothing but these two arguments, so the cases can stand in any order.
    for (const NavigationCase& c : cases) EXPECT_EQ(NextMenuStep(c.from, c.key), c.expected) << c.rule;
}

TEST(MenuTable, EveryLabelStartsOneCharacterIntoItsHighlight)
{
    using enum MenuId;
    // The texts repeat what the bar shows with its switches at their defaults, hence "Mountains[ON
    // ]" but "Detail[OFF]". A new item or a changed default needs its row here changed too.
    struct Label {
        MenuId menu;
        int item;
        const char* text;
    };
    // clang-format off
    const Label labels[] = {
        {Top, 1, "Find"}, {Top, 2, "Map"}, {Top, 3, "Grid"}, {Top, 4, "Color"}, {Top, 5, "Features"},
        {Top, 6, "Special"}, {Top, 7, "Save!"}, {Top, 8, "Quit"},
        {Find, 1, "Index"}, {Find, 2, "Enter"}, {Find, 3, "Coordinates"},
        {Color, 1, "Water"}, {Color, 2, "Land"}, {Color, 3, "Coast_Lines"}, {Color, 4, "Rivers"},
        {Color, 5, "Countries"}, {Color, 6, "States"}, {Color, 7, "Lat/Lon_Grid"}, {Color, 8, "Background"},
        {Special, 1, "Rotate"}, {Special, 2, "Stars"}, {Special, 3, "Scale"}, {Special, 4, "Distance"},
        {Special, 5, "Aspect"},
        {Quit, 1, "NO"}, {Quit, 2, "YES"},
        {Coordinates, 1, "Latitude"}, {Coordinates, 2, "Longitude"}, {Coordinates, 3, "Magnification"},
        {Coordinates, 4, "Update!"},
        {Distance, 1, "Place1"}, {Distance, 2, "Place2"},
        {PlaceSource, 1, "Index"}, {PlaceSource, 2, "Enter"}, {PlaceSource, 3, "Coordinates"},
        {Grid, 1, "ON "}, {Grid, 2, "OFF"}, {Grid, 3, "Automatically"}, {Grid, 4, "Spacing"}, {Grid, 5, "Update!"},
        {Features, 1, "Mountains[ON ]"}, {Features, 2, "Cities[ON ]"}, {Features, 3, "Night_side[OFF]"},
        {Features, 4, "Detail[OFF]"}, {Features, 5, "Names[ON ]"},
    };
    // clang-format on
    for (const Label& l : labels) {
        const MenuDefinition& menu = FindMenu(l.menu);
        // Stops the test before the index below could run past the menu's items.
        ASSERT_LE(l.item, menu.itemCount) << static_cast<int>(l.menu);
        const MenuItemSpan span = menu.items[l.item - 1];
        const std::string text = MenuBarText(l.menu, MenuSwitches{});
        const std::string label = l.text;
        // The highlight has to cover the blank before the label as well: "Find" needs a width of
        // at least 5.
        EXPECT_LE(label.size() + 1, static_cast<size_t>(span.width)) << l.text;
        // The column is an index from 0 into the bar's text. A word made longer in the bar shifts
        // the labels after it, and this comparison then fails for them until their spans are
        // moved.
        EXPECT_EQ(text.substr(span.column + 1, label.size()), label)
            << "menu " << static_cast<int>(l.menu) << " item " << l.item;
    }
}

TEST(MenuTable, GridMenuShowsItsSwitchesInFixedColumns)
{
    // Both values of a switch fill the same width, "[ ON  ]" like "[ OFF ]", and "by User" is
    // padded to the 15 characters of " Automatically ". Spacing and Update! therefore keep their
    // columns, which the fixed highlights rely on.
    EXPECT_EQ(MenuBarText(MenuId::Grid, {.gridOn = true, .gridLabelsOn = false, .gridAuto = true}),
              "GRID: -Status[ ON  ] -Labels[ OFF ] -Define[ Automatically ]  Spacing  Update!");
    // Status and Labels have opposite values in both calls, so a mix-up of the two would show.
    EXPECT_EQ(MenuBarText(MenuId::Grid, {.gridOn = false, .gridLabelsOn = true, .gridAuto = false}),
              "GRID: -Status[ OFF ] -Labels[ ON  ] -Define[  by User      ]  Spacing  Update!");
    // The two menus share one text though they are separate menus, with different parents for Esc.
    EXPECT_EQ(MenuBarText(MenuId::PlaceSource, {}), MenuBarText(MenuId::Find, {}));
    EXPECT_EQ(MenuBarText(MenuId::Distance, {}), " Find the Seperation Distance Between [ Place1 & Place2 ]");
}

TEST(MenuTable, FeaturesMenuShowsItsSwitchesInFixedColumnsWithinTheBar)
{
    // With no switches given, mountains, cities and names are on, night side and detail off. The
    // text is 76 characters long, within the 80 columns of the row.
    EXPECT_EQ(MenuBarText(MenuId::Features, {}),
              " Features: Mountains[ON ] Cities[ON ] Night_side[OFF] Detail[OFF] Names[ON ]");
    // All five differ from their defaults, so a switch the bar ignored would show its old word.
    const MenuSwitches flipped{
        .mountainsOn = false, .citiesOn = false, .nightSideOn = true, .liveDetail = true, .namesOn = false};
    // "ON " carries a blank to match "OFF", so no label moves when a switch is flipped.
    EXPECT_EQ(MenuBarText(MenuId::Features, flipped),
              " Features: Mountains[OFF] Cities[OFF] Night_side[ON ] Detail[ON ] Names[OFF]");
}

TEST(ColourEditor, StepsThroughSixtyThreeColoursAndWraps)
{
    struct Case {
        int from;
        bool up, down;
        int to;
    };
    // Colours run from 0 to 62: up from 62 gives 0 and down from 0 gives 62. With neither
    // direction set the colour stays as it is.
    const Case cases[] = {{0, true, false, 1},  {61, true, false, 62}, {62, true, false, 0},
                          {0, false, true, 62}, {5, false, true, 4},   {7, false, false, 7}};
    for (const Case& c : cases) EXPECT_EQ(NextEditorColour(c.from, c.up, c.down), c.to) << c.from;
}

}  // namespace
