#pragma once
// The dotted latitude/longitude grid.

#include <string>

struct ProgramState;

void AutoGridSpacing(ProgramState& s);
void BuildGridArrays(ProgramState& s);  // lastCircle -1 when it does not fit
void BuildMeridianTable(ProgramState& s);
void DrawGridLines(ProgramState& s, float lonSpacing, int attribute, std::string& keySlot);
