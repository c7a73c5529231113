#pragma once
// The one loop of the program after start-up: it rotates the globe frame by
// frame, waits for a key, or carries on with a key a command left pending,
// and dispatches the direct keys.

#include <string>

struct ProgramState;

// Main loop states (ProgramState::motionState).
inline constexpr int kMotionWaiting = 0;
inline constexpr int kMotionRotating = 1;
inline constexpr int kMotionMagnificationEntered = 2;
inline constexpr int kMotionRedrawPending = 3;

// a - 360 q, q the integer part of (a + 180 sign(a)) divided by 360 and
// truncated toward zero: 180 becomes -180, -180 becomes 180, values strictly
// between stay as they are.
float NormalizeLongitude(float a);

// Runs passes until a command ends the program (ProgramExit).
[[noreturn]] void RunMainLoop(ProgramState& s);

// One pass: obtain the key by motionState, then dispatch it.
void MainLoopPass(ProgramState& s);

// The direct keys: arrows, Tab, Shift+Tab, "+", "-", Z, Enter, N, Esc and "/".
// Other keys do nothing.
void DispatchKey(ProgramState& s, const std::string& key);

// One frame of automatic rotation on the hidden page; a key that stops it is
// left in lastKey with motionState 0.
void DrawRotationFrame(ProgramState& s);

// Enter: the detailed map drawn to the end on the hidden page, then shown.
void DetailedRedraw(ProgramState& s);
