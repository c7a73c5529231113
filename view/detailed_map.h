#pragma once
// The complete picture of the globe for the current view, on the active page.

#include "mapdata/map_data.h"

struct ProgramState;

void DrawDetailedMap(ProgramState& s);
void DrawGlobeOutline(ProgramState& s);
void DrawGlobeBackground(ProgramState& s);
void DrawLineClass(ProgramState& s, LineClass lineClass, int attribute);
void FillLand(ProgramState& s);
// Small lakes and islands in lakes (CoastC) take the colour opposite to
// their surroundings.
void FillInnerShores(ProgramState& s);
