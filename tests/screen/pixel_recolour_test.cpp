#include "screen/pixel_recolour.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// The vector path against the plain one, on rows of few colours (so that
// runs of hits and misses of every length occur), at every start within a
// word and every length up to beyond the byte counter's limit; the bytes
// outside the run stay as they were.
TEST(PixelRecolour, EveryPathRecoloursAndCountsAsThePlainOne)
{
    std::mt19937 random(23);
    std::uniform_int_distribution<int> colour(0, 3);
    std::vector<uint8_t> source(16 * 300 + 64);
    for (uint8_t& b : source) b = static_cast<uint8_t>(colour(random));
    std::vector<int32_t> lengths;
    for (int32_t n = 0; n <= 70; ++n) lengths.push_back(n);
    for (const int32_t n : {639, 640, 16 * 255, 16 * 255 + 1, 16 * 256 + 15, 16 * 300}) lengths.push_back(n);
    for (const uint8_t from : {uint8_t{1}, uint8_t{3}}) {
        for (const int32_t start : {0, 1, 7, 15}) {
            for (const int32_t n : lengths) {
                std::vector<uint8_t> expected = source, got = source;
                const int expectedCount = RecolourBytesScalar(expected.data() + start, n, from, 9);
                ASSERT_EQ(RecolourBytes(got.data() + start, n, from, 9), expectedCount) << start << " " << n;
                ASSERT_EQ(got, expected) << start << " " << n;
                // A row's run, the bytes after it read and written back.
                if (n == 0 || n > kRowRunLimit) continue;
                got = source;
                ASSERT_EQ(RecolourRowBytes(got.data() + start, n, from, 9), expectedCount) << start << " " << n;
                ASSERT_EQ(got, expected) << start << " " << n;
            }
        }
    }
    // All of a long run recoloured: every byte counted.
    std::vector<uint8_t> sea(16 * 256 + 5, 1);
    EXPECT_EQ(RecolourBytes(sea.data(), static_cast<int32_t>(sea.size()), 1, 2), static_cast<int>(sea.size()));
    EXPECT_EQ(sea, std::vector<uint8_t>(sea.size(), 2));
}

}  // namespace
