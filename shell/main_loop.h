#pragma once
// The one loop of the program after start-up: it rotates the globe frame by
// frame, waits for a key, or carries on with a key a command left pending,
// and dispatches the direct keys.

#include <string>

struct ProgramState;

// Runs passes until a command ends the program (ProgramExit).
[[noreturn]] void RunMainLoop(ProgramState& s);

// One pass: obtain the key by motionState, then dispatch it.
void MainLoopPass(ProgramState& s);

// The direct keys: arrows, Tab, Shift+Tab, "+", "-", Z, Enter, N, Esc and "/".
// Other keys do nothing.
void DispatchKey(ProgramState& s, const std::string& key);

// One frame of automatic rotation on the hidden page; a key that stops it is
// left in lastKey with the loop waiting.
void DrawRotationFrame(ProgramState& s);

// Enter: the detailed map drawn to the end on the hidden page, then shown.
void DetailedRedraw(ProgramState& s);

// The detailed map drawn on the next pass without waiting for a key, as
// after a command that changed the view.
void RequestDetailedRedraw(ProgramState& s);
