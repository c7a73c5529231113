#pragma once
// Where the globe is seen from and how large it is: the zoom keys and the
// magnification prompt of the main loop, and the Coordinates menu.

struct ProgramState;

// After a turn or a zoom: the outline view, or with live detail on the
// detailed map, drawn to the end on the hidden page and shown.
void RedrawTurnedView(ProgramState& s);

// Main loop key D: live detail on or off, shown on the status line.
void ToggleLiveDetail(ProgramState& s);

// Main loop keys "+", "-" and Z.
void ZoomIn(ProgramState& s);
void ZoomOut(ProgramState& s);
void MagnificationPrompt(ProgramState& s);

// Coordinates menu items; the prompts stay in the menu, Update! leaves it.
void LatitudePrompt(ProgramState& s);
void LongitudePrompt(ProgramState& s);
void MagnificationFactorPrompt(ProgramState& s);
void UpdateView(ProgramState& s);
