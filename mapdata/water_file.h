#pragma once
// Water files (water1D.1ks ... water20D.1ks): runs of water along rows of
// latitude from -80 to 80 degrees.
//
//   WaterFileContents c{.spacing = 0.5f, .rows = {{{-10800, -600}}, {}}};
//   WriteBytesToFile("water1D.1ks", WriteWaterFile(c));   // data_file.h

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "mapdata/feature_data.h"

// The file for a water set, e.g. "water1D.1ks" for 0-4; "" for a set
// outside 0-29, which has no water file.
std::string WaterFileName(int waterSet);

// The rows of latitude -80 to 80 fit the grid's slots only this close
// together; a spacing above 160 would leave one row. A water set has
// neither, so a file that claims one is damaged.
inline constexpr float kMinWaterSpacing = 160.0f / (kWaterRowCount - 1);
inline constexpr float kMaxWaterSpacing = 160.0f;
// The largest file the grid can use: its head and every slot's row with
// all of its runs. Anything longer is damaged.
inline constexpr size_t kMaxWaterFileBytes = 12 + kWaterRowCount * (4 + 4 * kMaxWaterRuns);

// The grid a water file describes, or nothing when the file cannot be used
// (too short for its 12-byte head, or a spacing outside the range above).
// Every slot the file does not reach is empty.
std::optional<WaterGrid> ParseWaterFile(std::span<const uint8_t> file);

struct WaterFileContents {
    float spacing = 0.5f;
    // Row k lies at latitude -80 + k * spacing. Runs are written as given,
    // even more than 14 of them.
    std::vector<std::vector<WaterRun>> rows;
};

std::vector<uint8_t> WriteWaterFile(const WaterFileContents& contents);
