#pragma once
// Every menu of the menu bar as data: the text printed on the status line,
// the column and width of each item's highlight (0-based character
// positions, spaces around the label included), and where Esc leads.

#include <array>
#include <string>
#include <string_view>

struct MenuItemSpan {
    int column = 0;  // first character of the highlight, 0-based
    int width = 0;   // characters covered by the highlight
};

inline constexpr int kMaxMenuItems = 10;

// The menus by the numbers the menu bar has always given them.
enum class MenuId {
    None = -1,  // as a parent: Esc closes the menu bar
    Top = 0,
    Find = 1,
    Grid = 3,
    Color = 4,
    Features = 5,
    Special = 6,
    Quit = 8,
    Coordinates = 31,
    Distance = 46,
    PlaceSource = 146,  // the Find menu again, for a distance place
};
inline constexpr int kKeepHome = -1;  // drawing this menu leaves menuHome alone

struct MenuDefinition {
    MenuId id = MenuId::Top;
    std::string_view text;  // empty for the grid and features menus, whose texts hold their switches
    MenuId parent = MenuId::None;
    int home = kKeepHome;  // item highlighted when Esc returns to the parent
    int itemCount = 0;
    std::array<MenuItemSpan, kMaxMenuItems> items{};  // items 1..itemCount at 0..itemCount-1
};

inline constexpr std::string_view kFindMenuText = " FIND:  -Name[ Index  Enter ]   Coordinates";
inline constexpr std::array<MenuItemSpan, kMaxMenuItems> kFindMenuItems = {{{14, 7}, {21, 7}, {31, 13}}};

// clang-format off
inline constexpr std::array<MenuDefinition, 10> kMenus = {{
    // The top bar.
    {MenuId::Top, " Find   Map   Grid   Color   Features   Special   Save!   Quit", MenuId::None, kKeepHome, 8,
     {{{0, 6}, {7, 5}, {13, 6}, {20, 7}, {28, 10}, {39, 9}, {49, 7}, {57, 6}}}},
    // Find: Index, Enter, Coordinates.
    {MenuId::Find, kFindMenuText, MenuId::Top, 1, 3, kFindMenuItems},
    // Grid: Status, Labels, Define, Spacing, Update!.
    {MenuId::Grid, "", MenuId::Top, 3, 5, {{{14, 5}, {29, 5}, {44, 15}, {61, 9}, {70, 9}}}},
    // Color: the eight drawn classes.
    {MenuId::Color, " Water  Land  Coast_Lines  Rivers  Countries  States  Lat/Lon_Grid  Background", MenuId::Top, 4, 8,
     {{{0, 7}, {7, 6}, {13, 13}, {26, 8}, {34, 11}, {45, 8}, {53, 14}, {67, 12}}}},
    // Features: Mountains, Cities, Night side, Detail (while turning), Names.
    {MenuId::Features, "", MenuId::Top, 5, 5, {{{10, 15}, {25, 12}, {37, 16}, {53, 12}, {65, 11}}}},
    // Special: Rotate, Stars, Scale, Distance, Aspect.
    {MenuId::Special, " Rotate   Stars   Scale   Distance   Aspect", MenuId::Top, 6, 5,
     {{{0, 8}, {9, 7}, {17, 7}, {25, 10}, {36, 8}}}},
    // Quit: NO, YES.
    {MenuId::Quit, " Are you sure you want to QUIT the KESTRAN Program: [ NO  YES ]", MenuId::Top, 8, 2,
     {{{53, 4}, {57, 5}}}},
    // Coordinates: Latitude, Longitude, Magnification, Update!.
    {MenuId::Coordinates, " -Center View at[ Latitude  Longitude ]   Magnification   Update!", MenuId::Find, 3, 4,
     {{{17, 10}, {27, 11}, {41, 15}, {57, 9}}}},
    // Distance: Place1, Place2.
    {MenuId::Distance, " Find the Seperation Distance Between [ Place1 & Place2 ]", MenuId::Special, 4, 2,
     {{{39, 8}, {48, 8}}}},
    // Where a distance place comes from: as the Find menu.
    {MenuId::PlaceSource, kFindMenuText, MenuId::Distance, 1, 3, kFindMenuItems},
}};
// clang-format on

// The definition of menu `id`; the top bar for an unknown id.
constexpr const MenuDefinition& FindMenu(MenuId id)
{
    for (const MenuDefinition& menu : kMenus)
        if (menu.id == id) return menu;
    return kMenus[0];
}

// The switches the grid and features menus show.
struct MenuSwitches {
    bool gridOn = true, gridLabelsOn = false, gridAuto = true;
    bool mountainsOn = true, citiesOn = true, nightSideOn = false, liveDetail = false, namesOn = true;
};

// The text of menu `id` as the bar shows it now; the grid and features
// menus show their switches with words of fixed width so the item columns
// never move.
std::string MenuBarText(MenuId id, const MenuSwitches& on);
