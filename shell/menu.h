#pragma once
// The menu bar on the status line and the commands behind it.

#include "shell/menu_table.h"

struct ProgramState;

// Esc or "/" in the main loop: the title line and the bar on the visible
// page; returns when the menu is closed or a command leaves it.
void OpenMenu(ProgramState& s);

// Draws menu s.menuId on the status line and records its items, parent and
// home in the menu fields of the state.
void DrawMenu(ProgramState& s);

// The switches the grid and features menus show, as they stand.
MenuSwitches MenuSwitchesOf(const ProgramState& s);

// The key loop of the open menu.
void MenuLoop(ProgramState& s);

// Runs the command of (s.menuId, s.menuItem); true when it leaves the menu.
bool RunMenuCommand(ProgramState& s);
