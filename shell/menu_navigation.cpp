/*
 * Works out the next menu position from the item count, parent and home item in the menu table,
 * touching neither the screen nor the program state.
 */
#include "shell/menu_navigation.h"

#include "screen/keys.h"
#include "shell/menu_table.h"

MenuStep NextMenuStep(MenuPosition position, std::string_view key)
{
    const MenuDefinition& menu = FindMenu(position.menuId);
    const int count = menu.itemCount;
    if (key == KeyRight) {
        // Items count from 1: in the top bar of 8, Right on item 8 wraps to 1 and Left on item 1
        // wraps to 8.
        position.menuItem = position.menuItem >= count ? 1 : position.menuItem + 1;
        return {position, MenuAction::MoveHighlight};
    }
    if (key == KeyLeft) {
        position.menuItem = position.menuItem <= 1 ? count : position.menuItem - 1;
        return {position, MenuAction::MoveHighlight};
    }
    if (key == KeyEsc) {
        if (menu.parent == MenuId::None) return {{position.menuId, 1}, MenuAction::Close};
        return {{menu.parent, menu.home}, MenuAction::DrawParent};
    }
    if (key == KeyEnter) return {position, MenuAction::RunCommand};
    return {position, MenuAction::Refuse};
}
