#pragma once
// Dotted axes, ticks, labels and range rings around the view centre.

struct ProgramState;

void DrawScale(ProgramState& s);
