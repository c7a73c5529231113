#pragma once
// The features drawn by the detailed drawing: mountain and city marks.

struct ProgramState;

void DrawMountainMarks(ProgramState& s);
void DrawCityMarks(ProgramState& s);
