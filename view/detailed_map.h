#pragma once
// The complete picture of the globe for the current view, on the active page.

#include "mapdata/map_data.h"

struct ProgramState;

void DrawDetailedMap(ProgramState& s);
void DrawGlobeOutline(ProgramState& s);
void DrawGlobeBackground(ProgramState& s);
void DrawLineClass(ProgramState& s, LineClass lineClass, int attribute);
// A coast class, drawn and kept for FillLandAndWater.
void DrawCoastClass(ProgramState& s, LineClass lineClass);
// Land and water colours for the globe from the coast classes drawn since
// the background (view/coast_fill.h).
void FillLandAndWater(ProgramState& s);
