#pragma once
// How keys move through the menu bar, as a pure function of the menu
// position and the key. The drawing and the commands sit around it
// (shell/menu.cpp).

#include <string_view>

#include "shell/menu_table.h"

struct MenuPosition {
    MenuId menuId = MenuId::Top;
    int menuItem = 1;
    friend bool operator==(const MenuPosition&, const MenuPosition&) = default;
};

enum class MenuAction {
    MoveHighlight,  // same menu, another item highlighted
    DrawParent,     // Esc went up one level: draw the new menu
    Close,          // Esc on the top bar: restore the screen and leave
    RunCommand,     // Enter: run the command of the position
    Refuse,         // any other key: the short tone, nothing changes
};

struct MenuStep {
    MenuPosition position;
    MenuAction action = MenuAction::Refuse;
    friend bool operator==(const MenuStep&, const MenuStep&) = default;
};

// The position after `key` (a key string in ReadKey form) and what the menu
// loop must do about it. Closing resets the item to 1 and keeps the menu.
MenuStep NextMenuStep(MenuPosition position, std::string_view key);
