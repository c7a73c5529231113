#include "mapdata/water_file.h"

#include <cmath>

#include "mapdata/byte_reader.h"

std::string WaterFileName(int waterSet)
{
    const char* suffix = nullptr;
    if (waterSet >= 0 && waterSet <= 4)
        suffix = "1D";
    else if (waterSet <= 9 && waterSet >= 5)
        suffix = "5D";
    else if (waterSet >= 10 && waterSet <= 14)
        suffix = "10D";
    else if (waterSet >= 15 && waterSet <= 19)
        suffix = "15D";
    else if (waterSet >= 20 && waterSet <= 29)
        suffix = "20D";
    if (!suffix) return {};
    return std::string("water") + suffix + ".1ks";
}

// How damaged water files are read; the grid never gets more than its 321
// slots of 14 runs:
// - a file too short for its head, or a spacing no water set can have
//   (below the 0.5 degrees the slots are made for, above 160, or not a
//   number at all): the file is unusable and the caller says it is damaged;
// - rows beyond slot 160 are not read;
// - a row with more than 14 runs keeps its first 14; the others are passed
//   over so that the following rows are still read from the right place;
// - a negative run count, or a row cut short by the end of the file: that
//   row and everything after it are left empty.
std::optional<WaterGrid> ParseWaterFile(std::span<const uint8_t> file)
{
    ByteReader r(file);
    float spacing = 0;
    if (!r.Skip(4) || !r.ReadF32(spacing) || !r.Skip(4)) return std::nullopt;
    if (!(spacing >= kMinWaterSpacing && spacing <= kMaxWaterSpacing)) return std::nullopt;

    WaterGrid grid;
    grid.spacing = spacing;
    float latitude = -80;
    for (int slot = kWaterRowMin; slot <= kWaterRowMax && latitude <= 80; ++slot) {
        int16_t runCount = 0;
        if (!r.Skip(2) || !r.ReadI16(runCount) || runCount < 0) break;
        if (!r.Has(static_cast<size_t>(runCount) * 4)) break;
        WaterRow& row = grid.Row(slot);
        for (int j = 0; j < runCount; ++j) {
            WaterRun run;
            r.ReadI16(run.startMinutes);
            r.ReadI16(run.endMinutes);
            if (j < kMaxWaterRuns) row.runs[j] = run;
        }
        row.runCount = static_cast<int16_t>(runCount < kMaxWaterRuns ? runCount : kMaxWaterRuns);
        latitude += spacing;
    }
    return grid;
}

std::vector<uint8_t> WriteWaterFile(const WaterFileContents& c)
{
    ByteWriter w;
    w.Zeros(4);
    w.F32(c.spacing);
    w.Zeros(4);
    for (const auto& row : c.rows) {
        w.I16(0);
        w.I16(static_cast<int16_t>(row.size()));
        for (const WaterRun& run : row) {
            w.I16(run.startMinutes);
            w.I16(run.endMinutes);
        }
    }
    return w.Take();
}
