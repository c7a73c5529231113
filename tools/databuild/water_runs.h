#pragma once
// Water runs for one row of latitude from a land/water mask sampled every
// minute of longitude, fitted to the 14 runs a row may hold.

#include <vector>

#include "mapdata/feature_data.h"

// Water where every mask says water: the row's own mask and the copies
// taken a margin north and south of it, so that a river or strait running
// along the row and narrower than the margin gives no run.
std::vector<bool> WaterInAllMasks(const std::vector<std::vector<bool>>& masks);

// `water[i]` tells whether longitude -180 + i/60 degrees is water, for
// i = 0 .. 21600. Runs are pulled `marginMinutes` into the water at both
// ends (so that a seed at a run end never lies on a coast line); runs too
// short for that are dropped. Water that wraps round the 180 degree
// meridian gives one run ending at 10800 and one starting at -10800.
std::vector<WaterRun> RowRuns(const std::vector<bool>& water, int marginMinutes);

// At most `maxRuns` runs: the longest are kept (they lie in the widest
// water) and the others dropped, west to east order kept. Runs are never
// merged: a merged run would lie over the land between its parts.
std::vector<WaterRun> LimitRuns(std::vector<WaterRun> runs, int maxRuns = kMaxWaterRuns);

// Minutes of the row inside the runs where `water` says land (the same
// sampling as RowRuns: minute i is longitude -180 + i/60).
int LandMinutesInRuns(const std::vector<WaterRun>& runs, const std::vector<bool>& water);
