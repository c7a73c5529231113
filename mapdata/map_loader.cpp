#include "mapdata/map_loader.h"

#include <cmath>

#include "mapdata/data_file.h"
#include "mapdata/free_memory.h"
#include "mapdata/map_file.h"
#include "mapdata/mark_files.h"
#include "mapdata/water_file.h"
#include "shell/program_state.h"

namespace {

constexpr int kProgressRow = 25;
constexpr int kProgressColumn = 51;
constexpr int kMemoryMarginBytes = 5000;
constexpr float kMinimumMagnification = 0.05f;
constexpr char kMountainFile[] = "mountain.1ks";
constexpr char kCitiesFile[] = "cities.1ks";

void PrintProgress(Screen& screen, float value)
{
    screen.Locate(kProgressRow, kProgressColumn);
    screen.PrintNumber(value);
}

// The warning of a missing (or unusable) water file; the grid is not used
// for the current map, hence the cap.
void WarnWater(ProgramState& s, const std::string& file, const char* what)
{
    s.map.maxMagnification = 2;
    StatusLine(s.screen);
    s.screen.Locate(kMenuRow, 1);
    s.screen.PrintText("WARNING: File " + file + what);
    WaitKeyCode(s.screen);
}

}  // namespace

int LoadMap(ProgramState& s, const std::string& name)
{
    const int64_t length = DataFileLength(name);
    if (length < kMapMinimumFileSize) return kLoadIncompatible;
    if (length - s.map.mapFileSize + kMemoryMarginBytes > FreeDataMemory(s)) return kLoadNoMemory;

    const auto bytes = ReadDataFile(name);
    if (!bytes || !IsCompatibleMap(*bytes)) return kLoadIncompatible;

    s.screen.Locate(kProgressRow, 16);
    s.screen.PrintText("... just a moment; Loading Map Data");
    auto parsed = ParseMapFile(*bytes, [&](int16_t code) { PrintProgress(s.screen, code); });
    if (!parsed) return kLoadIncompatible;

    // A limit the view could not clamp to (0, negative, too small, not a
    // number) leaves the current one in force, as 0 does by definition.
    const float limit = parsed->header.maxMagnification;
    if (std::isfinite(limit) && limit >= kMinimumMagnification) s.map.maxMagnification = limit;
    s.map.mapFileSize = static_cast<int32_t>(bytes->size());
    s.map.classes = std::move(parsed->classes);
    s.map.featureLevels = parsed->header.featureLevels[0];

    if (parsed->header.waterSet != s.map.waterSet) {
        s.map.waterSet = parsed->header.waterSet;
        LoadWaterGrid(s, s.map.waterSet);
    }
    LoadMountainMarks(s);
    PrintProgress(s.screen, 9000);
    LoadCityMarks(s);
    return kLoadOk;
}

void LoadWaterGrid(ProgramState& s, int waterSet)
{
    const std::string file = WaterFileName(waterSet);
    if (file.empty()) return;
    const auto bytes = ReadDataFile(file);
    if (!bytes || bytes->empty()) {
        WarnWater(s, file, " NOT FOUND! ");
        return;
    }
    auto grid = ParseWaterFile(*bytes);
    if (!grid) {
        WarnWater(s, file, " IS DAMAGED! ");
        return;
    }
    s.water = *grid;
}

void LoadMountainMarks(ProgramState& s)
{
    const auto bytes = ReadDataFile(kMountainFile);
    if (!bytes || bytes->empty()) return;
    s.features.mountainMarks = ParseMountainFile(*bytes, s.map.featureLevels);
    s.features.mountainCount = static_cast<int16_t>(s.features.mountainMarks.size());
}

void LoadCityMarks(ProgramState& s)
{
    const auto bytes = ReadDataFile(kCitiesFile);
    if (!bytes || bytes->empty()) return;
    CityMarks cities = ParseCitiesFile(*bytes, s.map.featureLevels);
    s.features.cityMarks = std::move(cities.marks);
    s.features.cityClusterSizes = std::move(cities.clusterSizes);
    s.features.cityClusterCount = static_cast<int16_t>(s.features.cityClusterSizes.size());
}
