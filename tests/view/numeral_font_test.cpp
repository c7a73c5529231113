/*
 * Checks the numeral drawing by reading pixels back from the screen and comparing them with glyphs
 * written out as text rows. One table of expected shapes serves both the test that draws each
 * character alone and the test that draws a whole string. The pen position goes in by reference
 * and comes back moved, so each test sets it again before every draw. The last test covers what a
 * draw leaves alone: the background, and the page when the same label is drawn twice.
 */
#include "view/numeral_font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/view/details_fixture.h"

namespace details_test {
namespace {

class NumeralFontTest : public DetailsTest {
protected:
    NumeralFontTest() { screen.ResetWorldWindow(); }

    // The cell at pen (x, y) as rows of '#' (attribute `attr`) and '.'.
    std::vector<std::string> Cell(int x, int y, int height, int attr) const
    {
        // Any attribute other than `attr` reads as '.', so a pixel in a wrong colour looks the
        // same as an untouched one here.
        std::vector<std::string> rows;
        for (int r = 0; r < height; ++r) {
            std::string row;
            for (int c = 0; c < 5; ++c) row += Pixel(x + c, y + r) == attr ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }
};

// `size` is the value handed to DrawNumerals, not the pixel height: size 9 glyphs have 6 rows and
// size 12 glyphs have 7. The number of rows sets how much of the screen is compared.
struct GlyphCase {
    int size;
    char ch;
    std::vector<std::string> rows;
};

// The order matters: a later test picks size 12 shapes by index, with '1' at 13, after the 13
// entries of size 9. An entry inserted earlier shifts those indices.
const std::vector<GlyphCase> kGlyphs = {
    {9, '1', {"..#..", ".##..", "..#..", "..#..", "..#..", ".###."}},
    {9, '2', {".##..", "#..#.", "..#..", ".#...", "#..#.", "####."}},
    {9, '3', {"####.", "..#..", ".##..", "...#.", "#..#.", ".##.."}},
    {9, '4', {"#..#.", "#..#.", "####.", "...#.", "...#.", "...#."}},
    {9, '5', {"####.", "#....", "###..", "...#.", "#..#.", ".##.."}},
    {9, '6', {".##..", "#....", "###..", "#..#.", "#..#.", ".##.."}},
    {9, '7', {"####.", "...#.", "..#..", ".#...", "#....", "#...."}},
    {9, '8', {".##..", "#..#.", ".##..", "#..#.", "#..#.", ".##.."}},
    {9, '9', {".##..", "#..#.", "#..#.", ".###.", "...#.", ".##.."}},
    {9, '0', {".##..", "#..#.", "#..#.", "#..#.", "#..#.", ".##.."}},
    {9, '.', {".....", ".....", ".....", ".....", ".....", ".##.."}},
    {9, '-', {".....", ".....", "####.", ".....", ".....", "....."}},
    {9, 'E', {".###.", ".#...", ".##..", ".#...", ".#...", ".###."}},
    {12, '1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {12, '2', {".##..", "#..#.", "...#.", "..#..", ".#...", "#....", "####."}},
    {12, '3', {".##..", "#..#.", "...#.", "..#..", "...#.", "#..#.", ".##.."}},
    {12, '4', {"#..#.", "#..#.", "#..#.", "####.", "...#.", "...#.", "...#."}},
    {12, '5', {"####.", "#....", "###..", "...#.", "...#.", "#..#.", ".##.."}},
    {12, '6', {".##..", "#..#.", "#....", "###..", "#..#.", "#..#.", ".##.."}},
    {12, '7', {"####.", "#..#.", "...#.", "..#..", ".#...", "#....", "#...."}},
    {12, '8', {".##..", "#..#.", "#..#.", ".##..", "#..#.", "#..#.", ".##.."}},
    {12, '9', {".##..", "#..#.", "#..#.", ".###.", "...#.", "...#.", "...#."}},
    {12, '0', {".##..", "#..#.", "#..#.", "#..#.", "#..#.", "#..#.", ".##.."}},
    {12, '.', {".....", ".....", ".....", ".....", ".....", ".....", ".##.."}},
    {12, '-', {".....", ".....", ".....", ".###.", ".....", ".....", "....."}},
    {12, 'E', {".####", ".#...", ".#...", ".###.", ".#...", ".#...", ".####"}},
};

int CountStrokes(const std::vector<std::string>& rows)
{
    int n = 0;
    for (const std::string& row : rows)
        for (char c : row) n += c == '#';
    return n;
}

TEST_F(NumeralFontTest, EveryGlyphPixelByPixel)
{
    for (const GlyphCase& g : kGlyphs) {
        // The stroke count below covers more than the cell, so strokes of the previous glyph must
        // be gone first.
        screen.ClearScreen();
        int x = 100;
        DrawNumerals(screen, g.size, std::string(1, g.ch), x, 40, 13);
        EXPECT_EQ(x, 105);
        const int height = static_cast<int>(g.rows.size());
        EXPECT_EQ(Cell(100, 40, height, 13), g.rows) << "size " << g.size << " '" << g.ch << "'";
        // Nothing outside the cell.
        EXPECT_EQ(CountAttr(13), CountStrokes(g.rows)) << "size " << g.size << " '" << g.ch << "'";
    }
}

TEST_F(NumeralFontTest, EveryCharacterAdvancesOneCellAndUnknownOnesDrawNothing)
{
    // Exponent form: 1, E, an empty cell for the plus sign, 0 and 7, after
    // the empty cell of the leading space.
    int x = 50;
    DrawNumerals(screen, 12, " 1E+07", x, 20, 15);
    // Six characters of 5 pixels each: 50 + 30 = 80, with the space and the plus sign counted like
    // the rest.
    EXPECT_EQ(x, 80);
    const std::vector<std::string> empty(7, ".....");
    EXPECT_EQ(Cell(50, 20, 7, 15), empty);
    EXPECT_EQ(Cell(55, 20, 7, 15), kGlyphs[13].rows);  // 1
    EXPECT_EQ(Cell(60, 20, 7, 15), kGlyphs[25].rows);  // E, touching the next cell
    EXPECT_EQ(Cell(65, 20, 7, 15), empty);             // +
    EXPECT_EQ(Cell(70, 20, 7, 15), kGlyphs[22].rows);  // 0
    EXPECT_EQ(Cell(75, 20, 7, 15), kGlyphs[19].rows);  // 7

    screen.ClearScreen();
    x = 0;
    // Only the capital E has a shape; the lower-case one advances the pen and leaves no strokes.
    DrawNumerals(screen, 9, "e+ xA", x, 0, 15);
    EXPECT_EQ(x, 25);
    EXPECT_EQ(CountAttr(15), 0);
}

TEST_F(NumeralFontTest, OnlyTheStrokesAreWrittenAndRepeatingChangesNothing)
{
    // A busy background: every pixel around the label keeps its attribute.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x) screen.SetPixel(x, y, (x + y) % 3 + 2);
    // The background holds only attributes 2 to 4, so 14 can come only from the label.
    int x = 10;
    DrawNumerals(screen, 9, "-4.5", x, 10, 14);
    const Screen::Surface once = Page();
    for (int y = 0; y < 30; ++y) {
        for (int px = 0; px < 60; ++px) {
            const int v = once[y * Screen::kWidth + px];
            // A pixel is either a stroke or still has its background value; a label that filled
            // its cells with another attribute would fail here.
            if (v != 14) {
                EXPECT_EQ(v, (px + y) % 3 + 2) << px << "," << y;
            }
        }
    }
    // The first draw moved the pen, so it goes back to 10 to land on the same pixels.
    x = 10;
    DrawNumerals(screen, 9, "-4.5", x, 10, 14);
    EXPECT_EQ(Page(), once);
}

}  // namespace
}  // namespace details_test
