#pragma once
// Reading a map file into MapData, with the water grid and marks that go
// with it.

#include <cstdint>
#include <string>

class Screen;
struct MapStore;

inline constexpr int kLoadOk = 0;
inline constexpr int kLoadIncompatible = 1;
inline constexpr int kLoadNoMemory = 2;

// Returns kLoadOk, kLoadIncompatible or kLoadNoMemory. On failure nothing of
// the map, the water grid or the marks has changed.
// Progress and warnings are shown on `screen`. `otherListBytes`: what the
// layers above keep beside the map, out of the same memory budget.
int LoadMap(Screen& screen, MapStore& s, const std::string& name, int64_t otherListBytes);
void LoadWaterGrid(Screen& screen, MapStore& s, int waterSet);
void LoadMountainMarks(Screen& screen, MapStore& s);
void LoadCityMarks(Screen& screen, MapStore& s);
