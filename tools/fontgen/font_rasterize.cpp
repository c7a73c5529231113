// Build-time tool: rasterises the 256 characters of code page 437 from a
// pixel-outline TrueType face into the 8 x 14 table of screen/font8x14.h.
//
//   kestran-fontgen FONT.ttf OUTPUT.cpp
//
// The face draws each pixel as a square of 100 font units with 11 pixel rows
// above the baseline and 3 below, so rendering it monochrome at one pixel per
// 100 units puts every outline square exactly on one pixel.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <string>

namespace {

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 14;
constexpr int kRowsAboveBaseline = 11;
constexpr int kUnitsPerPixel = 100;

// Unicode code point of each code page 437 character; 1..31 and 127 are
// the graphic characters shown for the control codes.
constexpr std::array<char32_t, 256> kCodePage437 = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 78
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// Look-alike code points tried when a face lacks the first choice.
struct Alternative {
    char32_t wanted;
    std::initializer_list<char32_t> instead;
};
const std::array<Alternative, 9> kAlternatives = {{
    {0x00B5, {0x03BC}},          // micro sign / mu
    {0x00DF, {0x03B2}},          // sharp s / beta
    {0x03B5, {0x2208}},          // epsilon / element of
    {0x03C6, {0x03D5, 0x00F8}},  // phi
    {0x03A9, {0x2126}},          // omega / ohm
    {0x2219, {0x00B7, 0x2022}},  // bullet operator
    {0x00B7, {0x2219}},          // middle dot
    {0x25AC, {0x2580}},          // black rectangle
    {0x25BA, {0x25B6}},          // right pointer
}};

using Glyph = std::array<uint8_t, kCellHeight>;

FT_UInt FindGlyph(FT_Face face, char32_t codePoint)
{
    if (FT_UInt index = FT_Get_Char_Index(face, codePoint)) return index;
    for (const Alternative& alternative : kAlternatives)
        if (alternative.wanted == codePoint)
            for (const char32_t other : alternative.instead)
                if (FT_UInt index = FT_Get_Char_Index(face, other)) return index;
    return 0;
}

bool Rasterise(FT_Face face, FT_UInt index, Glyph& glyph)
{
    glyph.fill(0);
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME)) return false;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int left = face->glyph->bitmap_left;
    const int top = kRowsAboveBaseline - face->glyph->bitmap_top;
    for (unsigned y = 0; y < bitmap.rows; ++y) {
        const int row = top + static_cast<int>(y);
        if (row < 0 || row >= kCellHeight) continue;
        const unsigned char* line = bitmap.buffer + static_cast<long>(y) * bitmap.pitch;
        for (unsigned x = 0; x < bitmap.width; ++x) {
            const int column = left + static_cast<int>(x);
            if (column < 0 || column >= kCellWidth) continue;
            if (line[x / 8] & (0x80 >> (x % 8))) glyph[row] |= static_cast<uint8_t>(0x80 >> column);
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FONT.ttf OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) || FT_New_Face(library, argv[1], 0, &face)) {
        std::fprintf(stderr, "%s: cannot open the font face\n", argv[1]);
        return 1;
    }
    if (face->units_per_EM % kUnitsPerPixel != 0 ||
        FT_Set_Pixel_Sizes(face, 0, face->units_per_EM / kUnitsPerPixel)) {
        std::fprintf(stderr, "%s: not a face of %d units per pixel\n", argv[1], kUnitsPerPixel);
        return 1;
    }

    std::array<Glyph, 256> font{};
    for (int code = 0; code < 256; ++code) {
        const char32_t codePoint = kCodePage437[code];
        // The null character and the no-break space are blank cells.
        if (codePoint == 0 || codePoint == 0x00A0 || codePoint == 0x0020) continue;
        const FT_UInt index = FindGlyph(face, codePoint);
        if (index == 0 || !Rasterise(face, index, font[code]))
            std::fprintf(stderr, "%s: no glyph for code %d (U+%04X), left blank\n", argv[1], code,
                         static_cast<unsigned>(codePoint));
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    std::ofstream out(argv[2]);
    out << "// Generated by kestran-fontgen; do not edit.\n"
           "#include \"screen/font8x14.h\"\n\n"
           "const std::array<Glyph8x14, 256> kFont8x14 = {{\n";
    char line[128];
    for (int code = 0; code < 256; ++code) {
        out << "    {{";
        for (int row = 0; row < kCellHeight; ++row) {
            std::snprintf(line, sizeof line, "0x%02X%s", font[code][row], row + 1 < kCellHeight ? ", " : "");
            out << line;
        }
        out << "}},  // " << code << "\n";
    }
    out << "}};\n";
    return out.good() ? 0 : 1;
}
