/*
 * Cuts one row's land/water samples into runs of water, thins them to a limit and counts the land
 * they cover, with sample i standing for minute i - 10800 throughout.
 */
#include "tools/databuild/water_runs.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

std::vector<bool> WaterInAllMasks(const std::vector<std::vector<bool>>& masks)
{
    if (masks.empty()) return {};
    // The result has the first mask's length; samples past the end of a shorter mask stay
    // unchanged.
    std::vector<bool> out = masks[0];
    for (const auto& m : masks)
        for (size_t i = 0; i < out.size() && i < m.size(); ++i) out[i] = out[i] && m[i];
    return out;
}

std::vector<WaterRun> RowRuns(const std::vector<bool>& water, int marginMinutes)
{
    std::vector<WaterRun> runs;
    int n = int(water.size());
    for (int i = 0; i < n;) {
        if (!water[i]) {
            ++i;
            continue;
        }
        int j = i;
        while (j + 1 < n && water[j + 1]) ++j;
        // Ends at the 180 degree meridian stay there: the run goes on past
        // it on the other side.
        int start = i == 0 ? 0 : i + marginMinutes;
        int end = j == n - 1 ? n - 1 : j - marginMinutes;
        // With a margin of 3, water at samples 100 to 110 gives 103 to 107, stored as -10697 to
        // -10693; water at 100 to 105 gives 103 to 102 and is dropped.
        if (start <= end) runs.push_back({int16_t(start - 10800), int16_t(end - 10800)});
        i = j + 1;
    }
    return runs;
}

std::vector<WaterRun> LimitRuns(std::vector<WaterRun> runs, int maxRuns)
{
    if (int(runs.size()) <= maxRuns) return runs;
    std::vector<size_t> order(runs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto length = [&](size_t i) { return runs[i].endMinutes - runs[i].startMinutes; };
    // Longest first; of equal ones the western.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return length(a) > length(b); });
    order.resize(size_t(maxRuns));
    // Sorting the indices themselves undoes the order by length.
    std::sort(order.begin(), order.end());
    std::vector<WaterRun> kept;
    kept.reserve(order.size());
    for (size_t i : order) kept.push_back(runs[i]);
    return kept;
}

int LandMinutesInRuns(const std::vector<WaterRun>& runs, const std::vector<bool>& water)
{
    int land = 0;
    for (const WaterRun& run : runs)
        for (int m = run.startMinutes; m <= run.endMinutes; ++m) {
            // A minute below -10800 wraps to a huge index, which the bound test skips.
            const size_t i = size_t(m + 10800);
            if (i < water.size() && !water[i]) ++land;
        }
    return land;
}
