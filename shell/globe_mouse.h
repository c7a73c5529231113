#pragma once
// The mouse where the main loop waits for a key: the wheel zooms about the
// point under the pointer, a left drag turns the globe with the point under
// the pointer following it (north keeps its way), a double-click centres
// the point clicked on, and just outside the rim sets north straight up.
// Each step draws the detailed map. Anywhere else off the globe the
// buttons do nothing.

struct MouseEvent;
struct ProgramState;

void GlobeMouse(ProgramState& s, const MouseEvent& event);
