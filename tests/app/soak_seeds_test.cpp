// Replays the random key scripts of tests/soak/seeds.txt: each seed that
// once failed the soak runs again on the committed data.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/scratch_work_dir.h"
#include "tests/soak/random_key_script.h"

namespace {

namespace fs = std::filesystem;

TEST(SoakSeeds, EveryKeptSeedRunsToItsEnd)
{
    const fs::path source = KESTRAN_SOURCE_DIR;
    std::ifstream list(source / "tests/soak/seeds.txt");
    ScratchWorkDir dir("soak-seeds");
    for (const auto& entry : fs::directory_iterator(source / "data"))
        if (entry.path().filename() != "KESTRAN.CFG") fs::create_symlink(entry.path(), entry.path().filename());
    std::string line;
    while (std::getline(list, line)) {
        if (line.empty() || line[0] == '#') continue;
        const auto seed = static_cast<uint32_t>(std::stoul(line));
        SCOPED_TRACE("seed " + std::to_string(seed));
        EXPECT_NO_THROW(soak::RunSeed(seed));
    }
}

}  // namespace
