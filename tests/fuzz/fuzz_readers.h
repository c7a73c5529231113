/*
 * Parses arbitrary bytes with the map, water, mark and name-code readers and aborts when a result
 * breaks its limits. Refused input ends a check early; for the map, water and mark formats, what
 * was accepted is also passed to the matching writer and parsed again, so reader and writer are
 * held to the same layout. The functions share no state and can run in any order. The table at the
 * end pairs them with names for callers that loop, while fuzz_target.cpp picks one by its function
 * name at compile time.
 */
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
    // abort() instead of assert(), which a build with NDEBUG would drop.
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
        // The lengths must cut points into consecutive runs with nothing left over: lengths 2 and
        // 3 need exactly five points. The slicing further down relies on this to stay inside
        // points.
        size_t sum = 0;
        for (int16_t length : set.segmentLength) {
            Check(length >= 0);
            sum += static_cast<size_t>(length);
        }
        Check(sum == set.points.size());
    }
    // What was read is what the writer writes back.
    MapFileContents again;
    again.maxMagnification = map->header.maxMagnification;
    again.waterSet = map->header.waterSet;
    again.featureLevels = map->header.featureLevels[0];
    // Indexed by class, so the order matters: a record written with kCodes[c] has to come back in
    // classes[c].
    static constexpr int16_t kCodes[] = {1000, 2000, 4000, 5000, 6000, 7000};
    for (int c = 0; c < kLineClassCount; ++c) {
        const PolylineSet& set = map->classes[c];
        // p is where the current segment starts; lengths 2 and 3 give the slices [0, 2) and [2,
        // 5).
        size_t p = 0;
        for (int16_t length : set.segmentLength) {
            again.records.push_back({kCodes[c], {set.points.begin() + p, set.points.begin() + p + length}});
            p += length;
        }
    }
    again.trailing = {0};
    const auto reread = ParseMapFile(WriteMapFile(again));
    // Must come before the loop, which dereferences reread.
    Check(reread.has_value());
    for (int c = 0; c < kLineClassCount; ++c) {
        Check(reread->classes[c].segmentLength == map->classes[c].segmentLength);
        Check(reread->classes[c].points == map->classes[c].points);
    }
}

inline void WaterFile(std::span<const uint8_t> data)
{
    const auto grid = ParseWaterFile(data);
    if (!grid) return;
    Check(grid->spacing > 0);
    // runCount is later used as an end offset into runs, so a count out of range would make the
    // copy read outside the row.
    for (const WaterRow& row : grid->rows) Check(row.runCount >= 0 && row.runCount <= kMaxWaterRuns);
    WaterFileContents again;
    again.spacing = grid->spacing;
    for (const WaterRow& row : grid->rows) again.rows.emplace_back(row.runs.begin(), row.runs.begin() + row.runCount);
    const auto reread = ParseWaterFile(WriteWaterFile(again));
    Check(reread.has_value());
    for (int slot = kWaterRowMin; slot <= kWaterRowMax; ++slot) {
        const WaterRow& a = grid->Row(slot);
        const WaterRow& b = reread->Row(slot);
        // Equal counts first, so that j is valid in both rows.
        Check(a.runCount == b.runCount);
        for (int j = 0; j < a.runCount; ++j)
            Check(a.runs[j].startMinutes == b.runs[j].startMinutes && a.runs[j].endMinutes == b.runs[j].endMinutes);
    }
}

inline void MountainFile(std::span<const uint8_t> data)
{
    for (int levels : {0x01, 0x1F, 0xFF}) {
        const auto marks = ParseMountainFile(data, static_cast<uint8_t>(levels));
        Check(marks.size() <= static_cast<size_t>(kMaxMarks));
        // Only the round trip is skipped; the next mask still runs.
        if (marks.size() > 9000) continue;  // beyond what 16-bit positions reach
        MountainFileContents again;
        // Marks accepted under any of the masks go into the first group, so reading back with bit
        // 0 alone must return all of them in order.
        again.groups[0] = marks;
        const auto reread = ParseMountainFile(WriteMountainFile(again), 0x01);
        Check(reread.size() == marks.size());
        for (size_t i = 0; i < marks.size(); ++i)
            Check(reread[i].kind == marks[i].kind && reread[i].point == marks[i].point);
    }
}

inline void CitiesFile(std::span<const uint8_t> data)
{
    for (int levels : {0x01, 0x21, 0xFF}) {
        const auto cities = ParseCitiesFile(data, static_cast<uint8_t>(levels));
        Check(cities.marks.size() <= static_cast<size_t>(kMaxMarks));
        Check(cities.clusterSizes.size() <= static_cast<size_t>(kMaxMarks));
        // Summed as size_t because the sizes are single bytes: clusters of 200 and 100 must count
        // as 300 marks, not wrap to 44.
        size_t sum = 0;
        for (uint8_t size : cities.clusterSizes) {
            Check(size > 0);
            sum += size;
        }
        Check(sum == cities.marks.size());
        CitiesFileContents again;
        again.groups = {{cities.clusterSizes, cities.marks}};
        const auto reread = ParseCitiesFile(WriteCitiesFile(again), 0x01);
        Check(reread.clusterSizes == cities.clusterSizes);
        Check(reread.marks.size() == cities.marks.size());
        for (size_t i = 0; i < cities.marks.size(); ++i)
            Check(reread.marks[i].kind == cities.marks[i].kind && reread.marks[i].point == cities.marks[i].point);
    }
}

inline void NameCodes(std::span<const uint8_t> data)
{
    const auto parse = ParseNameCodes(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    // A refusal has to carry a reason.
    if (!parse.table) {
        Check(!parse.problem.empty());
        return;
    }
    const NameCodeTable& t = *parse.table;
    // Entry 0 is a reserved empty name, hence the one extra entry in the size limit below.
    Check(!t.names.empty() && t.names[0].empty());
    Check(t.names.size() <= static_cast<size_t>(kMaxNameCodes) + 1);
    for (const auto& name : t.names) Check(name.size() <= static_cast<size_t>(kMaxNameLength));
    // A group value may equal the number of names: with six names, 6 passes and 7 aborts.
    for (int g : t.groups) Check(g >= 0 && g <= static_cast<int>(t.names.size()));
}

struct Target {
    const char* name;
    void (*run)(std::span<const uint8_t>);
};

// A new reader function must be added here to be reached through the table.
inline constexpr Target kTargets[] = {
    {"map_file", MapFile},       {"water_file", WaterFile}, {"mountain_file", MountainFile},
    {"cities_file", CitiesFile}, {"name_codes", NameCodes},
};

}  // namespace fuzz
