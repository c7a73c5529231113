#pragma once
// Reading a map file into MapData, with the water grid and marks that go
// with it.

#include <string>

struct ProgramState;

inline constexpr int kLoadOk = 0;
inline constexpr int kLoadIncompatible = 1;
inline constexpr int kLoadNoMemory = 2;

// Returns kLoadOk, kLoadIncompatible or kLoadNoMemory. On failure nothing of
// the map, the water grid or the marks has changed.
int LoadMap(ProgramState& s, const std::string& name);
void LoadWaterGrid(ProgramState& s, int waterSet);
void LoadMountainMarks(ProgramState& s);
void LoadCityMarks(ProgramState& s);
