#pragma once
// The features drawn by the detailed drawing: water fill, mountain and city
// marks.

struct ProgramState;

// Converts the built-in sea points into s.waterSeeds (once, at start-up).
void BuildWaterSeeds(ProgramState& s);
void FillWater(ProgramState& s);
void DrawMountainMarks(ProgramState& s);
void DrawCityMarks(ProgramState& s);
