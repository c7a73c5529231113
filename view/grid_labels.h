#pragma once
// Degree labels along the central meridian and the central parallel.

struct ProgramState;

void DrawGridLabels(ProgramState& s, float latSpacing, float lonSpacing, int labelSize);
