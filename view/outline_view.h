#pragma once
// The fast redraw while the user turns and zooms: background, grid, labels,
// status text and the orientation prompt; ends by exchanging the pages.

struct ProgramState;

void DrawOutlineView(ProgramState& s);
