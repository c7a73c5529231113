#pragma once
// The mouse where the main loop waits for a key: the wheel zooms as "+" and
// "-" do, a left drag turns the globe with the point under the pointer
// following it, a double-click centres the point clicked on. Anywhere off
// the globe the buttons do nothing.

struct MouseEvent;
struct ProgramState;

void GlobeMouse(ProgramState& s, const MouseEvent& event);
