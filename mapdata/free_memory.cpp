#include "mapdata/free_memory.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "mapdata/map_store.h"

namespace {

// The measure is shown as a number on screen, whose form keeps at most 7
// significant digits; this ceiling (8 MiB) keeps it exact. It is also
// ample: a map holds at most 6 x 32767 points.
constexpr int64_t kDataMemoryCeiling = 8 * 1024 * 1024;

int64_t AvailableFromSystem()
{
    std::ifstream in("/proc/meminfo");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string key;
        int64_t kib = 0;
        if (fields >> key >> kib && key == "MemAvailable:") return kib * 1024;
    }
    return kDataMemoryCeiling;  // no report: assume the ceiling
}

}  // namespace

int64_t DataListBytes(const MapStore& s, int64_t otherListBytes)
{
    int64_t total = 0;
    for (const PolylineSet& set : s.map.classes)
        total += ListBytes(set.segmentLength) + ListBytes(set.points) + ListBytes(set.ringSizeKm);
    total +=
        ListBytes(s.features.mountainMarks) + ListBytes(s.features.cityMarks) + ListBytes(s.features.cityClusterSizes);
    return total + otherListBytes;
}

int64_t FreeDataMemory(const MapStore& s, int64_t otherListBytes)
{
    if (s.freeMemory) return s.freeMemory();
    const int64_t available = std::min(AvailableFromSystem(), kDataMemoryCeiling);
    return std::max<int64_t>(0, available - DataListBytes(s, otherListBytes));
}
