#include "mapdata/free_memory.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "shell/program_state.h"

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

template <typename T>
int64_t Bytes(const std::vector<T>& v)
{
    return static_cast<int64_t>(v.capacity() * sizeof(T));
}

}  // namespace

int64_t DataListBytes(const ProgramState& s)
{
    int64_t total = 0;
    for (const PolylineSet& set : s.map.classes) total += Bytes(set.segmentLength) + Bytes(set.points);
    total += Bytes(s.features.mountainMarks) + Bytes(s.features.cityMarks) + Bytes(s.features.cityClusterSizes);
    total += Bytes(s.stars);
    for (const auto& circle : s.grid.gridCircles) total += Bytes(circle);
    total += Bytes(s.grid.meridianProfile) + Bytes(s.grid.meridianCos) + Bytes(s.grid.meridianSin);
    return total;
}

int64_t FreeDataMemory(const ProgramState& s)
{
    if (s.freeMemory) return s.freeMemory();
    const int64_t available = std::min(AvailableFromSystem(), kDataMemoryCeiling);
    return std::max<int64_t>(0, available - DataListBytes(s));
}
