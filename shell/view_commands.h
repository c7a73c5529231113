#pragma once
// Where the globe is seen from and how large it is: the zoom keys and the
// magnification prompt of the main loop, and the Coordinates menu.

struct ProgramState;

// Main loop keys "+", "-" and Z.
void ZoomIn(ProgramState& s);
void ZoomOut(ProgramState& s);
void MagnificationPrompt(ProgramState& s);

// Coordinates menu items; the prompts stay in the menu, Update! leaves it.
void LatitudePrompt(ProgramState& s);
void LongitudePrompt(ProgramState& s);
void MagnificationFactorPrompt(ProgramState& s);
void UpdateView(ProgramState& s);
