#include "mapdata/map_loader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <vector>

#include "mapdata/data_file.h"
#include "mapdata/free_memory.h"
#include "mapdata/map_file.h"
#include "mapdata/map_store.h"
#include "mapdata/mark_files.h"
#include "mapdata/water_file.h"
#include "screen/display.h"
#include "screen/key_services.h"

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

void Warn(Screen& screen, const std::string& file, const char* what)
{
    StatusLine(screen);
    screen.Locate(kMenuRow, 1);
    screen.PrintText("WARNING: File " + file + what);
    WaitKeyCode(screen);
}

// The warning of a missing (or unusable) water file; the grid is not used
// for the current map, hence the cap.
void WarnWater(Screen& screen, MapStore& s, const std::string& file, const char* what)
{
    s.map.maxMagnification = 2;
    Warn(screen, file, what);
}

// Why a data file that is there cannot be used, in the warning's words.
const char* Trouble(DataFileStatus status)
{
    return status == DataFileStatus::Unreadable ? " CANNOT BE READ! " : " IS DAMAGED! ";
}

// A mark file's bytes; a missing or empty file gives nothing silently, one
// that cannot be used is named in a warning. Either way the marks loaded
// before stay.
std::optional<std::vector<uint8_t>> ReadMarkFile(Screen& screen, const char* file, size_t maxBytes)
{
    DataFileContents contents = ReadDataFile(file, maxBytes);
    if (contents.status == DataFileStatus::Missing) return std::nullopt;
    if (contents.status != DataFileStatus::Read) {
        Warn(screen, file, Trouble(contents.status));
        return std::nullopt;
    }
    if (contents.bytes.empty()) return std::nullopt;
    return std::move(contents.bytes);
}

}  // namespace

int LoadMap(Screen& screen, MapStore& s, const std::string& name, int64_t otherListBytes)
{
    const int64_t length = DataFileLength(name);
    if (length < kMapMinimumFileSize) return kLoadIncompatible;
    if (length - s.map.mapFileSize + kMemoryMarginBytes > FreeDataMemory(s, otherListBytes)) return kLoadNoMemory;

    // The file may have grown since it was measured; what the memory check
    // passed is all that is read.
    const auto budget = FreeDataMemory(s, otherListBytes) + s.map.mapFileSize - kMemoryMarginBytes;
    const DataFileContents contents = ReadDataFile(name, static_cast<size_t>(std::max<int64_t>(budget, 0)));
    if (contents.status == DataFileStatus::TooLarge) return kLoadNoMemory;
    const std::vector<uint8_t>& bytes = contents.bytes;
    if (contents.status != DataFileStatus::Read || !IsCompatibleMap(bytes)) return kLoadIncompatible;

    screen.Locate(kProgressRow, 16);
    screen.PrintText("... just a moment; Loading Map Data");
    // The same code again would print the same picture: a class of more
    // records than the 1000 codes of its range repeats them.
    int shown = INT_MIN;
    auto parsed = ParseMapFile(bytes, [&](int16_t code) {
        if (code != shown) PrintProgress(screen, code);
        shown = code;
    });
    if (!parsed) return kLoadIncompatible;

    // A limit the view could not clamp to (0, negative, too small, not a
    // number) leaves the current one in force, as 0 does by definition; one
    // above what any view can draw is brought down to it.
    const float limit = parsed->header.maxMagnification;
    if (std::isfinite(limit) && limit >= kMinimumMagnification)
        s.map.maxMagnification = std::min(limit, kHighestMagnification);
    s.map.mapFileSize = static_cast<int32_t>(bytes.size());
    s.map.classes = std::move(parsed->classes);
    IndexMapLines(s.map);
    s.map.featureLevels = parsed->header.featureLevels[0];
    s.map.detailBox = DetailBoxOf(parsed->header);

    if (parsed->header.waterSet != s.map.waterSet) {
        s.map.waterSet = parsed->header.waterSet;
        LoadWaterGrid(screen, s, s.map.waterSet);
    }
    LoadMountainMarks(screen, s);
    PrintProgress(screen, 9000);
    LoadCityMarks(screen, s);
    return kLoadOk;
}

void LoadWaterGrid(Screen& screen, MapStore& s, int waterSet)
{
    const std::string file = WaterFileName(waterSet);
    if (file.empty()) return;
    const DataFileContents contents = ReadDataFile(file, kMaxWaterFileBytes);
    if (contents.status == DataFileStatus::Missing ||
        (contents.status == DataFileStatus::Read && contents.bytes.empty())) {
        WarnWater(screen, s, file, " NOT FOUND! ");
        return;
    }
    if (contents.status != DataFileStatus::Read) {
        WarnWater(screen, s, file, Trouble(contents.status));
        return;
    }
    auto grid = ParseWaterFile(contents.bytes);
    if (!grid) {
        WarnWater(screen, s, file, " IS DAMAGED! ");
        return;
    }
    s.water = *grid;
}

void LoadMountainMarks(Screen& screen, MapStore& s)
{
    const auto bytes = ReadMarkFile(screen, kMountainFile, kMaxMountainFileBytes);
    if (!bytes) return;
    s.features.mountainMarks = ParseMountainFile(*bytes, s.map.featureLevels);
    s.features.mountainCount = static_cast<int16_t>(s.features.mountainMarks.size());
}

void LoadCityMarks(Screen& screen, MapStore& s)
{
    const auto bytes = ReadMarkFile(screen, kCitiesFile, kMaxCitiesFileBytes);
    if (!bytes) return;
    CityMarks cities = ParseCitiesFile(*bytes, s.map.featureLevels);
    s.features.cityMarks = std::move(cities.marks);
    s.features.cityClusterSizes = std::move(cities.clusterSizes);
    s.features.cityClusterCount = static_cast<int16_t>(s.features.cityClusterSizes.size());
}
