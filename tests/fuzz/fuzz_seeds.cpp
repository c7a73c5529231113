// Writes a few small, valid files per fuzz target into <dir>/<target>/ so
// that fuzzing starts from inputs the readers accept.

#include <filesystem>
#include <string>

#include "mapdata/data_file.h"
#include "mapdata/map_file.h"
#include "mapdata/mark_files.h"
#include "mapdata/water_file.h"
#include "places/name_code_file.h"

namespace fs = std::filesystem;

// Builds tiny contents for each format in memory, turns them into bytes with that format's own
// writer and saves them as root/target/name. The target folders are made first, because put only
// adds a file name to them.
int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    const fs::path root(argv[1]);
    for (const char* t : {"map_file", "water_file", "mountain_file", "cities_file", "name_codes"})
        fs::create_directories(root / t);
    auto put = [&](const char* target, const char* name, std::span<const uint8_t> bytes) {
        return WriteBytesToFile((root / target / name).string(), bytes);
    };

    MapFileContents map;
    map.title = "seed";
    // The records hold two, no, one and no points, so an empty record occurs both between filled
    // ones and at the end.
    map.records = {{1000, {{1, 2, 3}, {4, 5, 6}}}, {999, {}}, {7000, {{7, 8, 9}}}, {5000, {}}};
    put("map_file", "small", WriteMapFile(map));
    // map is changed in place: "gap" keeps the title and records of "small" and differs only in
    // dataStart and trailing.
    map.dataStart = 110;
    map.trailing = {1};
    put("map_file", "gap", WriteMapFile(map));

    WaterFileContents water;
    water.rows = {{{-10800, -600}, {600, 10800}}, {}, {{0, 60}}};
    put("water_file", "small", WriteWaterFile(water));

    MountainFileContents mountains;
    mountains.groups[0] = {{1, {1, 2, 3}}};
    mountains.groups[3] = {{2, {4, 5, 6}}, {3, {7, 8, 9}}};
    put("mountain_file", "small", WriteMountainFile(mountains));

    CitiesFileContents cities;
    // In each group the counts in the first list add up to the marks in the second: 2 + 1 = 3,
    // then 1.
    cities.groups = {{{2, 1}, {{1, {1, 2, 3}}, {2, {4, 5, 6}}, {3, {7, 8, 9}}}}, {{1}, {{4, {0, 0, 1}}}}};
    put("cities_file", "small", WriteCitiesFile(cities));

    const std::string names = WriteNameCodes({{"France", "Spain"}, {"Brazil"}, {""}});
    put("name_codes", "small", std::span(reinterpret_cast<const uint8_t*>(names.data()), names.size()));
    return 0;
}
