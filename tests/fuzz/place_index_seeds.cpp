// Writes small valid index files made by the index writer, and a name
// table, into <root>/place_index/, so that fuzzing the place index starts
// from inputs the readers accept.

#include <filesystem>
#include <string>
#include <vector>

#include "mapdata/data_file.h"
#include "places/index_writer.h"
#include "places/name_table.h"
#include "tests/fuzz/place_index_checks.h"

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "place_index";
    std::filesystem::create_directories(dir);

    auto entry = [](char kind, const char* name, const char* second = "") {
        IndexEntry e;
        e.kind = kind;
        e.name = name;
        e.second = second;
        e.point = {4000, 3000, 3700};
        e.code = 1;
        e.code2 = 5;
        e.number = 2500;
        e.area = 2500;
        e.value = -120;
        e.tenths = 30;
        return e;
    };
    const std::vector<IndexEntry> kinds = {
        entry('T', "Paris"),
        entry('M', "Blanc", "Mont"),
        entry('X', "Crater"),
        entry('R', "Seine"),
        entry('G', "Sahara", "The"),
        entry('C', "Madrid"),
        entry('S', "Texas", "Austin"),
        entry('I', "Corsica"),
        entry('L', "Titicaca", "Lake"),
        entry('O', "Alps", "The"),
        [] {
            IndexEntry a;
            a.kind = 'A';
            a.name = "Lutetia";
            a.second = "Paris";
            a.target = 0;
            return a;
        }(),
    };
    std::vector<IndexEntry> pages;  // three pages of them
    const std::vector<IndexEntry>& few = kinds;
    for (int i = 0; i < 200; ++i) pages.push_back(kinds[static_cast<size_t>(i) % kinds.size()]);
    int written = 0;
    for (const std::vector<IndexEntry>* list : {&few, static_cast<const std::vector<IndexEntry>*>(&pages)}) {
        const IndexBuild built = BuildIndexFile(*list, fuzz_places::Names());
        if (!built.error.empty()) return 1;
        written += WriteBytesToFile((dir / ("seed" + std::to_string(written))).string(), built.bytes) ? 1 : 0;
    }
    // A name table, which the checks read the same bytes as too.
    written += WriteBytesToFile((dir / "seed-names").string(), WriteNameTable({{"UK", 300}, {"Lutetia", 277}})) ? 1 : 0;
    return written == 3 ? 0 : 1;
}
