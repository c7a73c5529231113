#pragma once
// Where the globe is seen from and how large it is: the zoom keys and the
// magnification prompt of the main loop, and the Coordinates menu.

struct KeyStop;
struct ProgramState;

// A drawing's key stop from the main loop's state, and what it read taken
// back: the key it stopped for, and waiting after a key read between the
// detailed map's steps.
KeyStop KeyStopFor(const ProgramState& s, bool drawToEnd);
void TakeKeyStop(ProgramState& s, const KeyStop& stop);
// The detailed map on the active page, its keys taken back.
void DrawDetailed(ProgramState& s, bool drawToEnd);
// The outline view; the main loop then waits, or carries out the key that
// stopped it.
void DrawOutline(ProgramState& s);

// After a turn or a zoom: the outline view, or with live detail on the
// detailed map, drawn to the end on the hidden page and shown.
void RedrawTurnedView(ProgramState& s);

// The detailed map drawn to the end on the hidden page and shown: the
// frame of a live turn or zoom.
void DrawLiveView(ProgramState& s);

// Main loop key D: live detail on or off, shown on the status line.
void ToggleLiveDetail(ProgramState& s);

// Main loop key U: north straight up, the same point at the centre.
void NorthUp(ProgramState& s);

// Main loop keys "+", "-" and Z. RefuseZoomIn says, with a tone, that the
// map allows no more and is true then.
bool RefuseZoomIn(ProgramState& s);
void ZoomIn(ProgramState& s);
void ZoomOut(ProgramState& s);
void MagnificationPrompt(ProgramState& s);

// Coordinates menu items; the prompts stay in the menu, Update! leaves it.
void LatitudePrompt(ProgramState& s);
void LongitudePrompt(ProgramState& s);
void MagnificationFactorPrompt(ProgramState& s);
void UpdateView(ProgramState& s);
