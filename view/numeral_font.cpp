// The stroke font: each glyph is one or two polylines in a 5-pixel cell,
// drawn with solid lines so that labels never erase what lies around them.

#include "view/numeral_font.h"

#include <array>
#include <cstdint>
#include <span>

#include "screen/display.h"

namespace {

// An offset in whole pixels from the cell's top left corner, with dy growing downwards: the foot
// of the size 9 "1" lies at dy 5.
struct GlyphPoint {
    int8_t dx;
    int8_t dy;
};

// The longest stroke, the size 12 "8", uses all 16 points, so a longer one needs this raised.
inline constexpr int kMaxStrokePoints = 16;

// One polyline of a glyph; a glyph with two polylines has two rows.
struct GlyphStroke {
    // Rows are found by this character, so both polylines of a two-part glyph must carry it.
    char ch;
    // Must equal the number of points listed in the row: the rest of the array is zero, and a
    // larger count would draw a stray line to the cell's corner.
    uint8_t count;
    std::array<GlyphPoint, kMaxStrokePoints> points;
};

// Shared by both sizes. Glyphs reaching dx 3 leave one blank column before the next cell; the size
// 12 "E" reaches dx 4 and fills it.
inline constexpr int kCellAdvance = 5;

// Size 9: glyphs 4 pixels wide and 6 high.
// clang-format off
constexpr std::array<GlyphStroke, 16> kSize9 = {{
    {'1', 3, {{{1, 1}, {2, 0}, {2, 5}}}},
    {'1', 2, {{{1, 5}, {3, 5}}}},
    {'2', 8, {{{0, 1}, {1, 0}, {2, 0}, {3, 1}, {0, 4}, {0, 5}, {3, 5}, {3, 4}}}},
    {'3', 9, {{{0, 0}, {3, 0}, {1, 2}, {2, 2}, {3, 3}, {3, 4}, {2, 5}, {1, 5}, {0, 4}}}},
    {'4', 3, {{{0, 0}, {0, 2}, {3, 2}}}},
    {'4', 2, {{{3, 0}, {3, 5}}}},
    {'5', 9, {{{3, 0}, {0, 0}, {0, 2}, {2, 2}, {3, 3}, {3, 4}, {2, 5}, {1, 5}, {0, 4}}}},
    {'6', 11, {{{2, 0}, {1, 0}, {0, 1}, {0, 4}, {1, 5}, {2, 5}, {3, 4}, {3, 3}, {2, 2}, {1, 2},
                {0, 3}}}},
    {'7', 5, {{{0, 0}, {3, 0}, {3, 1}, {0, 4}, {0, 5}}}},
    {'8', 14, {{{1, 2}, {0, 1}, {1, 0}, {2, 0}, {3, 1}, {2, 2}, {1, 2}, {0, 3}, {0, 4}, {1, 5},
                {2, 5}, {3, 4}, {3, 3}, {2, 2}}}},
    {'9', 11, {{{3, 2}, {2, 3}, {1, 3}, {0, 2}, {0, 1}, {1, 0}, {2, 0}, {3, 1}, {3, 4}, {2, 5},
                {1, 5}}}},
    {'0', 9, {{{1, 0}, {2, 0}, {3, 1}, {3, 4}, {2, 5}, {1, 5}, {0, 4}, {0, 1}, {1, 0}}}},
    {'.', 2, {{{1, 5}, {2, 5}}}},
    {'-', 2, {{{0, 2}, {3, 2}}}},
    {'E', 4, {{{3, 0}, {1, 0}, {1, 5}, {3, 5}}}},
    {'E', 2, {{{1, 2}, {2, 2}}}},
}};
// clang-format on

// Size 12: glyphs up to 5 pixels wide and 7 high (only the E is 5 wide).
// clang-format off
constexpr std::array<GlyphStroke, 16> kSize12 = {{
    {'1', 3, {{{1, 1}, {2, 0}, {2, 6}}}},
    {'1', 2, {{{1, 6}, {3, 6}}}},
    {'2', 8, {{{0, 1}, {1, 0}, {2, 0}, {3, 1}, {3, 2}, {0, 5}, {0, 6}, {3, 6}}}},
    {'3', 11, {{{0, 1}, {1, 0}, {2, 0}, {3, 1}, {3, 2}, {2, 3}, {3, 4}, {3, 5}, {2, 6}, {1, 6},
                {0, 5}}}},
    {'4', 3, {{{0, 0}, {0, 3}, {3, 3}}}},
    {'4', 2, {{{3, 0}, {3, 6}}}},
    {'5', 9, {{{3, 0}, {0, 0}, {0, 2}, {2, 2}, {3, 3}, {3, 5}, {2, 6}, {1, 6}, {0, 5}}}},
    {'6', 11, {{{3, 1}, {2, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {2, 6}, {3, 5}, {3, 4}, {2, 3},
                {0, 3}}}},
    {'7', 6, {{{0, 1}, {0, 0}, {3, 0}, {3, 2}, {0, 5}, {0, 6}}}},
    {'8', 16, {{{1, 3}, {0, 2}, {0, 1}, {1, 0}, {2, 0}, {3, 1}, {3, 2}, {2, 3}, {1, 3}, {0, 4},
                {0, 5}, {1, 6}, {2, 6}, {3, 5}, {3, 4}, {2, 3}}}},
    {'9', 8, {{{3, 3}, {1, 3}, {0, 2}, {0, 1}, {1, 0}, {2, 0}, {3, 1}, {3, 6}}}},
    {'0', 9, {{{2, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {2, 6}, {3, 5}, {3, 1}, {2, 0}}}},
    {'.', 2, {{{1, 6}, {2, 6}}}},
    {'-', 2, {{{1, 3}, {3, 3}}}},
    {'E', 4, {{{4, 0}, {1, 0}, {1, 6}, {4, 6}}}},
    {'E', 2, {{{1, 3}, {3, 3}}}},
}};
// clang-format on

constexpr bool StrokesFit(std::span<const GlyphStroke> table)
{
    // A single point would draw nothing, since lines join pairs, and a count above 16 would read
    // past the array.
    for (const GlyphStroke& stroke : table) {
        if (stroke.count < 2 || stroke.count > kMaxStrokePoints) return false;
    }
    return true;
}
static_assert(StrokesFit(kSize9) && StrokesFit(kSize12), "every stroke needs 2..16 points");

// Draws each stroke filed under `ch`, with (x, y) as the cell's top left. A character without a
// row, such as a space, draws nothing.
void DrawGlyph(Screen& screen, std::span<const GlyphStroke> table, char ch, int x, int y, int attribute)
{
    for (const GlyphStroke& stroke : table) {
        // The search goes on after a match, because "1", "4" and "E" have a second row.
        if (stroke.ch != ch) continue;
        // Starts at 1 so that each point is joined to the one before: n points give n - 1 lines. A
        // size 9 "4" at (100, 50) runs (100, 50) to (100, 52) to (103, 52), then its second row
        // adds (103, 50) to (103, 55).
        for (int i = 1; i < stroke.count; ++i) {
            const GlyphPoint from = stroke.points[i - 1];
            const GlyphPoint to = stroke.points[i];
            screen.DrawLine(static_cast<float>(x + from.dx), static_cast<float>(y + from.dy),
                            static_cast<float>(x + to.dx), static_cast<float>(y + to.dy), attribute);
        }
    }
}

}  // namespace

void DrawNumerals(Screen& screen, int size, std::string_view text, int& x, int y, int attribute)
{
    // Any size other than 12 falls back to the size 9 table.
    const std::span<const GlyphStroke> table =
        size == 12 ? std::span<const GlyphStroke>(kSize12) : std::span<const GlyphStroke>(kSize9);
    for (char ch : text) {
        DrawGlyph(screen, table, ch, x, y, attribute);
        // Advances for characters without a glyph too, so they leave a gap. "-30" from x = 100
        // leaves the caller's x at 115.
        x += kCellAdvance;
    }
}
