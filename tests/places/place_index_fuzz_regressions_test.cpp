#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/fuzz/place_index_checks.h"

// Every input that ever made the place index fuzz target fail is kept under
// tests/fuzz/regressions/place_index/ and read here with the same checks.
TEST(PlaceIndexFuzzRegressions, EveryKeptInputIsReadSafely)
{
    const auto dir = std::filesystem::path(KESTRAN_SOURCE_DIR) / "tests/fuzz/regressions/place_index";
    ASSERT_TRUE(std::filesystem::is_directory(dir));
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().string());
        fuzz_places::PlaceIndex(bytes);
    }
}
