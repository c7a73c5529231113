// Every input that ever made one of the program's fuzz targets fail is kept
// under tests/fuzz/regressions/<target>/ and replayed here through the same
// checks; the committed data files go through them as well.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/fuzz/program_checks.h"
#include "tests/scratch_work_dir.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ProgramFuzzRegressions, EveryKeptInputRunsSafely)
{
    const fs::path root = fs::path(KESTRAN_SOURCE_DIR) / "tests/fuzz/regressions";
    ScratchWorkDir dir("program-fuzz");
    for (const fuzz_program::Target& target : fuzz_program::kTargets) {
        if (!fs::is_directory(root / target.name)) continue;
        for (const auto& entry : fs::directory_iterator(root / target.name)) {
            SCOPED_TRACE(entry.path().string());
            target.run(Read(entry.path()));
        }
    }
}

TEST(ProgramFuzzRegressions, TheCommittedDataDrawsAtEveryMagnification)
{
    const fs::path data = fs::path(KESTRAN_SOURCE_DIR) / "data";
    const auto water = Read(data / "water15D.1ks"), mountains = Read(data / "mountain.1ks"),
               cities = Read(data / "cities.1ks"), map = Read(data / "oceania.ks1");
    ScratchWorkDir dir("program-data");
    for (uint8_t flags = 0; flags < 8; ++flags) {
        // Centre 20 S 150 E, labels, stars and scale on.
        std::vector<uint8_t> input = {static_cast<uint8_t>(-28), 107, static_cast<uint8_t>(flags | 0x38)};
        for (const auto* part : {&water, &mountains, &cities}) {
            input.push_back(static_cast<uint8_t>(part->size() & 0xFF));
            input.push_back(static_cast<uint8_t>(part->size() >> 8));
        }
        for (const auto* part : {&water, &mountains, &cities, &map})
            input.insert(input.end(), part->begin(), part->end());
        SCOPED_TRACE(static_cast<int>(flags));
        fuzz_program::ProgramFiles(input);
    }
}

}  // namespace
