#pragma once
// What the map files put in memory: the map, its marks and the water grid,
// with the memory budget they are loaded into. The view and the shell keep
// theirs in structs built on this one.

#include <cstdint>
#include <functional>

#include "mapdata/feature_data.h"
#include "mapdata/map_data.h"

struct MapStore {
    MapStore() = default;
    MapStore(const MapStore&) = default;
    MapStore& operator=(const MapStore&) = default;
    virtual ~MapStore() = default;

    MapData map;
    FeatureData features;
    WaterGrid water;

    // Bytes of memory available for data; injectable so tests can make a
    // map or a grid not fit.
    std::function<int64_t()> freeMemory;

    // Bytes of the lists the layers above keep beside the map (the grid,
    // the stars): they come out of the same budget.
    virtual int64_t OtherListBytes() const { return 0; }
};
