#pragma once
// One entry per file reader: feeds a byte buffer to the reader and checks
// what it promises about its result. Shared by the libFuzzer targets and
// the unit test that replays every input that ever made a target fail.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "mapdata/map_file.h"
#include "mapdata/mark_files.h"
#include "mapdata/water_file.h"
#include "places/name_code_file.h"

namespace fuzz {

// A broken promise must stop the fuzzer as a crash would.
inline void Check(bool promise)
{
    if (!promise) std::abort();
}

inline void MapFile(std::span<const uint8_t> data)
{
    int records = 0;
    const auto map = ParseMapFile(data, [&](int16_t) { ++records; });
    (void)MapTitle(data);
    if (!map) return;
    for (const PolylineSet& set : map->classes) {
        Check(set.segmentCount >= 0 && set.segmentCount <= kMaxClassEntries);
        Check(static_cast<size_t>(set.segmentCount) == set.segmentLength.size());
        Check(set.points.size() <= static_cast<size_t>(kMaxClassEntries));
        size_t sum = 0;
        for (int16_t length : set.segmentLength) {
            Check(length >= 0);
            sum += static_cast<size_t>(length);
        }
        Check(sum == set.points.size());
    }
}

inline void WaterFile(std::span<const uint8_t> data)
{
    const auto grid = ParseWaterFile(data);
    if (!grid) return;
    Check(grid->spacing > 0);
    for (const WaterRow& row : grid->rows) Check(row.runCount >= 0 && row.runCount <= kMaxWaterRuns);
}

inline void MountainFile(std::span<const uint8_t> data)
{
    for (int levels : {0x01, 0x1F, 0xFF}) {
        const auto marks = ParseMountainFile(data, static_cast<uint8_t>(levels));
        Check(marks.size() <= static_cast<size_t>(kMaxMarks));
    }
}

inline void CitiesFile(std::span<const uint8_t> data)
{
    for (int levels : {0x01, 0x21, 0xFF}) {
        const auto cities = ParseCitiesFile(data, static_cast<uint8_t>(levels));
        Check(cities.marks.size() <= static_cast<size_t>(kMaxMarks));
        Check(cities.clusterSizes.size() <= static_cast<size_t>(kMaxMarks));
        size_t sum = 0;
        for (uint8_t size : cities.clusterSizes) {
            Check(size > 0);
            sum += size;
        }
        Check(sum == cities.marks.size());
    }
}

inline void NameCodes(std::span<const uint8_t> data)
{
    const auto parse = ParseNameCodes(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    if (!parse.table) {
        Check(!parse.problem.empty());
        return;
    }
    const NameCodeTable& t = *parse.table;
    Check(!t.names.empty() && t.names[0].empty());
    Check(t.names.size() <= static_cast<size_t>(kMaxNameCodes) + 1);
    for (const auto& name : t.names) Check(name.size() <= static_cast<size_t>(kMaxNameLength));
    for (int g : t.groups) Check(g >= 0 && g <= static_cast<int>(t.names.size()));
}

struct Target {
    const char* name;
    void (*run)(std::span<const uint8_t>);
};

inline constexpr Target kTargets[] = {
    {"map_file", MapFile},         {"water_file", WaterFile},  {"mountain_file", MountainFile},
    {"cities_file", CitiesFile},   {"name_codes", NameCodes},
};

}  // namespace fuzz
