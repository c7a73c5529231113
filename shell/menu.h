#pragma once
// The menu bar on the status line and the commands behind it.

struct ProgramState;

void OpenMenu(ProgramState& s);
void DrawMenu(ProgramState& s);
