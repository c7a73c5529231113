// Starting inputs of the program_files target, written into
// <dir>/program_files/: the committed data files of one regional map, and a
// small map made by the writers. The committed data is read from the
// source tree the tool was built from.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "mapdata/data_file.h"
#include "mapdata/map_file.h"
#include "mapdata/mark_files.h"
#include "mapdata/water_file.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Centre 40 N 0 E at magnification 6 with labels, then the files.
std::vector<uint8_t> Input(const std::vector<uint8_t>& water, const std::vector<uint8_t>& mountains,
                           const std::vector<uint8_t>& cities, const std::vector<uint8_t>& map)
{
    std::vector<uint8_t> in = {57, 0, 4 | 8};
    for (const auto* part : {&water, &mountains, &cities}) {
        in.push_back(static_cast<uint8_t>(part->size() & 0xFF));
        in.push_back(static_cast<uint8_t>(part->size() >> 8));
    }
    for (const auto* part : {&water, &mountains, &cities, &map}) in.insert(in.end(), part->begin(), part->end());
    return in;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    const fs::path out = fs::path(argv[1]) / "program_files";
    const fs::path data = fs::path(KESTRAN_SOURCE_DIR) / "data";
    fs::create_directories(out);

    const auto real = Input(Read(data / "water15D.1ks"), Read(data / "mountain.1ks"), Read(data / "cities.1ks"),
                            Read(data / "oceania.ks1"));
    WriteBytesToFile((out / "oceania").string(), real);

    MapFileContents map;
    map.waterSet = 0;
    map.featureLevels = 0xFF;
    map.maxMagnification = 40;
    map.records = {{2000, {{4886, 0, 4100}, {4800, 500, 4150}, {4700, 0, 4250}, {4886, 0, 4100}}},
                   {5000, {{4886, 0, 4100}, {4700, 0, 4250}}}};
    MountainFileContents mountains;
    mountains.groups[0] = {{128, {4850, 100, 4150}}, {1, {4800, 200, 4180}}};
    CitiesFileContents cities;
    cities.groups = {{{2}, {{8, {4860, 50, 4120}}, {128, {4830, 60, 4140}}}}};
    const auto small = Input(WriteWaterFile({.spacing = 0.5f, .rows = {{{-600, 600}}, {}, {{0, 60}}}}),
                             WriteMountainFile(mountains), WriteCitiesFile(cities), WriteMapFile(map));
    WriteBytesToFile((out / "small").string(), small);
    return 0;
}
