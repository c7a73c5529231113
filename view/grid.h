#pragma once
// The dotted latitude/longitude grid.

#include <string>

struct ProgramState;

// Spacing from the band of s.view.magnification (or of the given one).
void AutoGridSpacing(ProgramState& s);
void AutoGridSpacing(ProgramState& s, float magnification);
void BuildGridArrays(ProgramState& s);  // lastCircle -1 when it does not fit
void BuildMeridianTable(ProgramState& s);
// Test value of meridian entry i against the meridian windows: 180 - m for
// a western meridian m, m itself for an eastern one.
float MeridianTestValue(const ProgramState& s, int entry, float lonSpacing);
void DrawGridLines(ProgramState& s, float lonSpacing, int attribute, std::string& keySlot);
