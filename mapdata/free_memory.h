#pragma once
// Memory available for data: what the operating system reports as
// available, capped at a fixed data ceiling, minus what the program's own
// data lists hold. MapStore::freeMemory overrides it in tests.

#include <cstdint>
#include <vector>

struct MapStore;

// `otherListBytes`: what the lists the layers above keep beside the map
// (the grid, the stars) hold, out of the same budget.
int64_t FreeDataMemory(const MapStore& s, int64_t otherListBytes);

// Bytes held by the map and the marks, and the other lists.
int64_t DataListBytes(const MapStore& s, int64_t otherListBytes);

template <typename T>
int64_t ListBytes(const std::vector<T>& v)
{
    return static_cast<int64_t>(v.capacity() * sizeof(T));
}
