#pragma once
// Memory available for data: what the operating system reports as
// available, capped at a fixed data ceiling, minus what the program's own
// data lists hold. MapStore::freeMemory overrides it in tests.

#include <cstdint>
#include <vector>

struct MapStore;

int64_t FreeDataMemory(const MapStore& s);

// Bytes held by the map and the marks, and the lists the layers above add
// (MapStore::OtherListBytes).
int64_t DataListBytes(const MapStore& s);

template <typename T>
int64_t ListBytes(const std::vector<T>& v)
{
    return static_cast<int64_t>(v.capacity() * sizeof(T));
}
