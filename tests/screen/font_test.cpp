/*
 * Checks the 8 x 14 glyph table byte by byte: each glyph is fourteen row bytes, so the tests
 * compare whole rows instead of drawing anything. Blank and CountRows serve the first two tests,
 * which cover empty glyphs and the line characters that must meet at the cell borders. The last
 * test only fails when its PNG can't be written; the look of the glyphs is left to the eye.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

#include "screen/font8x14.h"

namespace {

bool Blank(const Glyph8x14& glyph)
{
    for (const uint8_t row : glyph)
        if (row) return false;
    return true;
}

int CountRows(const Glyph8x14& glyph, uint8_t pattern)
{
    int n = 0;
    for (const uint8_t row : glyph) n += row == pattern;
    return n;
}

TEST(Font8x14, EveryCharacterButTheBlanksHasAGlyph)
{
    for (int code = 0; code < 256; ++code) {
        const bool blank = code == 0 || code == 32 || code == 255;
        EXPECT_EQ(Blank(kFont8x14[code]), blank) << code;
    }
}

TEST(Font8x14, BoxDrawingReachesTheCellEdgesSoLinesJoin)
{
    EXPECT_EQ(CountRows(kFont8x14[179], 0x18), 14);               // single vertical
    // The pattern is the glyph's own first row, so this demands fourteen equal rows without fixing
    // which columns the two strokes use.
    EXPECT_EQ(CountRows(kFont8x14[186], kFont8x14[186][0]), 14);  // double vertical
    EXPECT_EQ(CountRows(kFont8x14[196], 0xFF), 1);                // single horizontal
    EXPECT_EQ(CountRows(kFont8x14[205], 0xFF), 2);                // double horizontal
    EXPECT_EQ(CountRows(kFont8x14[197], 0xFF), 1);                // single cross
    EXPECT_EQ(kFont8x14[197][0], 0x18);
    EXPECT_EQ(kFont8x14[197][13], 0x18);
    // Corner down-right: open at the top, reaching right and down.
    EXPECT_EQ(kFont8x14[218][0], 0);
    EXPECT_EQ(kFont8x14[218][13], 0x18);
    EXPECT_EQ(CountRows(kFont8x14[219], 0xFF), 14);  // full block
    EXPECT_EQ(CountRows(kFont8x14[223], 0xFF), 7);   // upper half block
    EXPECT_EQ(kFont8x14[223][0], 0xFF);
}

// A 16 x 16 sheet of all glyphs, four times enlarged, for a person to look
// at: the test log names the file.
TEST(Font8x14, WritesAGlyphSheet)
{
    constexpr int kScale = 4, kPitch = 10;
    constexpr int width = 16 * kPitch * kScale, height = 16 * (14 + 2) * kScale;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height, 60);
    for (int code = 0; code < 256; ++code)
        for (int row = 0; row < 14; ++row)
            for (int bit = 0; bit < 8; ++bit) {
                const uint8_t value = (kFont8x14[code][row] >> (7 - bit)) & 1 ? 255 : 0;
                // A cell is 10 x 16 pixels with the glyph one pixel in from its left and top. Code
                // 65 is column 1, row 4, so its first pixel lands at x = (10 + 1) * 4 = 44 and y =
                // (64 + 1) * 4 = 260.
                const int x0 = ((code % 16) * kPitch + 1 + bit) * kScale;
                const int y0 = ((code / 16) * 16 + 1 + row) * kScale;
                for (int dy = 0; dy < kScale; ++dy)
                    for (int dx = 0; dx < kScale; ++dx) pixels[static_cast<size_t>(y0 + dy) * width + x0 + dx] = value;
            }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_GRAY;
    const std::string path = ::testing::TempDir() + "kestran_font_sheet.png";
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), width, nullptr));
    std::printf("glyph sheet: %s\n", path.c_str());
}

}  // namespace
