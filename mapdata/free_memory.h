#pragma once
// Memory available for data: what the operating system reports as
// available, capped at a fixed data ceiling, minus what the program's own
// data lists hold. ProgramState::freeMemory overrides it in tests.

#include <cstdint>

struct ProgramState;

int64_t FreeDataMemory(const ProgramState& s);

// Bytes held by the map, the marks, the star list and the grid tables.
int64_t DataListBytes(const ProgramState& s);
