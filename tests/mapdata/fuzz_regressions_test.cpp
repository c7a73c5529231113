#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/fuzz/fuzz_readers.h"

// Every input that ever made a fuzz target fail is kept under
// tests/fuzz/regressions/<target>/ and replayed here through the same
// checks the target makes.
TEST(FuzzRegressions, EveryKeptInputIsReadSafely)
{
    const std::filesystem::path root = std::filesystem::path(KESTRAN_SOURCE_DIR) / "tests/fuzz/regressions";
    for (const fuzz::Target& target : fuzz::kTargets) {
        const auto dir = root / target.name;
        if (!std::filesystem::is_directory(dir)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            SCOPED_TRACE(entry.path().string());
            target.run(bytes);
        }
    }
}
