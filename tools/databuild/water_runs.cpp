#include "tools/databuild/water_runs.h"

#include <cstddef>
#include <cstdint>

std::vector<bool> WaterInAllMasks(const std::vector<std::vector<bool>>& masks)
{
    if (masks.empty()) return {};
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
        if (start <= end) runs.push_back({int16_t(start - 10800), int16_t(end - 10800)});
        i = j + 1;
    }
    return runs;
}

std::vector<WaterRun> LimitRuns(std::vector<WaterRun> runs, int maxRuns)
{
    // `pieces[k]`: how many original runs run k now holds.
    std::vector<int> pieces(runs.size(), 1);
    while (int(runs.size()) > maxRuns) {
        int best = -1;
        bool bestClean = false;
        for (int k = 0; k + 1 < int(runs.size()); ++k) {
            bool clean = pieces[k] == 1 && pieces[k + 1] == 1;
            int gap = runs[k + 1].startMinutes - runs[k].endMinutes;
            int bestGap = best < 0 ? 0 : runs[best + 1].startMinutes - runs[best].endMinutes;
            if (best < 0 || (clean && !bestClean) || (clean == bestClean && gap < bestGap)) {
                best = k;
                bestClean = clean;
            }
        }
        runs[best].endMinutes = runs[best + 1].endMinutes;
        pieces[best] += pieces[best + 1];
        runs.erase(runs.begin() + best + 1);
        pieces.erase(pieces.begin() + best + 1);
    }
    return runs;
}
