#pragma once
// The land of a water set's mask along each of its rows, kept beside the
// committed data (tests/data/water_land/) so that a test can measure the
// committed water runs against the very mask they were built from without
// GMT. Per row: the number of land stretches, then for each the minutes of
// water before it and its length less one, all as LEB128 numbers; the file
// opens with "KLAND1".

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct LandStretch {
    int first, last;  // minutes from longitude -180, both inside
};
using LandRows = std::vector<std::vector<LandStretch>>;

// `water[i]` as WaterCommand reads a row: minute i is longitude -180 + i/60.
std::vector<LandStretch> LandStretches(const std::vector<bool>& water);

std::vector<uint8_t> WriteLandRecord(const LandRows& rows);
// Nothing when the bytes are not a whole record.
std::optional<LandRows> ReadLandRecord(std::span<const uint8_t> bytes);
