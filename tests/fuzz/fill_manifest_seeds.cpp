// Writes the starting inputs of fuzz_fill_manifest under
// <root>/fill_manifest/: an empty record and one of the installed data's
// kinds of files, the fill's own copies and the user's.

#include <filesystem>
#include <fstream>

#include "mapdata/fill_manifest.h"

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "fill_manifest";
    std::filesystem::create_directories(dir);
    const std::vector<FillRecord> records = {
        {"world50a.ks1", 1048576, 1767225600123456789, 0xdeadbeef},
        {"index.1ks", 524288, -5, std::nullopt},
        {"name with spaces.ks1", 0, 0, 0},
    };
    std::ofstream(dir / "empty", std::ios::binary) << FillManifestText({});
    std::ofstream(dir / "files", std::ios::binary) << FillManifestText(records);
    return 0;
}
