#pragma once
// Mountain and city marks, and the water grid used to colour seas at high
// magnification.

#include <array>
#include <cstdint>
#include <vector>

#include "geometry/globe_point.h"

struct MarkRecord {
    uint8_t kind = 0;
    GlobePoint point{};
};

struct FeatureData {
    std::vector<MarkRecord> mountainMarks;  // 0-based
    int16_t mountainCount = 0;
    std::vector<MarkRecord> cityMarks;
    std::vector<uint8_t> cityClusterSizes;
    int16_t cityClusterCount = 0;
};

struct WaterRun {
    int16_t startMinutes = 0;
    int16_t endMinutes = 0;
};

inline constexpr int kWaterRowMin = -160;
inline constexpr int kWaterRowMax = 160;
inline constexpr int kWaterRowCount = 321;
inline constexpr int kMaxWaterRuns = 14;

struct WaterRow {
    int16_t runCount = 0;
    std::array<WaterRun, kMaxWaterRuns> runs{};
};

struct WaterGrid {
    float spacing = 0;  // 0 until a water file was loaded
    std::array<WaterRow, kWaterRowCount> rows{};
    // slot in -160..160
    WaterRow& Row(int slot) { return rows[slot - kWaterRowMin]; }
    const WaterRow& Row(int slot) const { return rows[slot - kWaterRowMin]; }
};
