#pragma once
// What the map files put in memory: the map, its marks and the water grid,
// with the memory budget they are loaded into.

#include <cstdint>
#include <functional>

#include "mapdata/feature_data.h"
#include "mapdata/map_data.h"

struct MapStore {
    MapData map;
    FeatureData features;
    WaterGrid water;

    // Bytes of memory available for data; injectable so tests can make a
    // map or a grid not fit.
    std::function<int64_t()> freeMemory;
};
