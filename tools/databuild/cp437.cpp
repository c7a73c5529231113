#include "tools/databuild/cp437.h"

#include <cstdint>
#include <map>

namespace {

// Code points 0xA0..0xFF of Latin-1 and the CP437 bytes that show them;
// 0 where CP437 has no such letter.
const std::map<uint32_t, uint8_t>& Direct()
{
    static const std::map<uint32_t, uint8_t> table = {
        {0xC7, 0x80}, {0xFC, 0x81}, {0xE9, 0x82}, {0xE2, 0x83}, {0xE4, 0x84}, {0xE0, 0x85}, {0xE5, 0x86},
        {0xE7, 0x87}, {0xEA, 0x88}, {0xEB, 0x89}, {0xE8, 0x8A}, {0xEF, 0x8B}, {0xEE, 0x8C}, {0xEC, 0x8D},
        {0xC4, 0x8E}, {0xC5, 0x8F}, {0xC9, 0x90}, {0xE6, 0x91}, {0xC6, 0x92}, {0xF4, 0x93}, {0xF6, 0x94},
        {0xF2, 0x95}, {0xFB, 0x96}, {0xF9, 0x97}, {0xFF, 0x98}, {0xD6, 0x99}, {0xDC, 0x9A}, {0xE1, 0xA0},
        {0xED, 0xA1}, {0xF3, 0xA2}, {0xFA, 0xA3}, {0xF1, 0xA4}, {0xD1, 0xA5}, {0xDF, 0xE1},
    };
    return table;
}

// Letters CP437 lacks, by their plain spelling.
const char* Plain(uint32_t c)
{
    static const std::map<uint32_t, const char*> table = {
        {0xC0, "A"}, {0xC1, "A"}, {0xC2, "A"}, {0xC3, "A"}, {0xC8, "E"}, {0xCA, "E"}, {0xCB, "E"},
        {0xCC, "I"}, {0xCD, "I"}, {0xCE, "I"}, {0xCF, "I"}, {0xD0, "D"}, {0xD2, "O"}, {0xD3, "O"},
        {0xD4, "O"}, {0xD5, "O"}, {0xD8, "O"}, {0xD9, "U"}, {0xDA, "U"}, {0xDB, "U"}, {0xDD, "Y"},
        {0xDE, "Th"}, {0xE3, "a"}, {0xF0, "d"}, {0xF5, "o"}, {0xF8, "o"}, {0xFD, "y"}, {0xFE, "th"},
        {0x2018, "'"}, {0x2019, "'"}, {0x02BB, "'"}, {0x02BC, "'"}, {0x2013, "-"}, {0x2014, "-"},
        {0x0141, "L"}, {0x0142, "l"}, {0x0110, "D"}, {0x0111, "d"}, {0x0131, "i"}, {0x0152, "Oe"},
        {0x0153, "oe"}, {0x0132, "IJ"}, {0x0133, "ij"}, {0x01E6, "G"}, {0x01E7, "g"},
    };
    if (auto it = table.find(c); it != table.end()) return it->second;
    return nullptr;
}

// Latin Extended-A (0x100..0x17F) in pairs of capital and small letter,
// by their base letter.
char ExtendedABase(uint32_t c)
{
    static const char bases[] =
        "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiJjJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTt"
        "TtUuUuUuUuUuUuWwYyYZzZzZzs";
    if (c >= 0x100 && c < 0x100 + sizeof bases - 1) return bases[c - 0x100];
    return 0;
}

// Vietnamese letters (Latin Extended Additional, capital and small in turn)
// and the few Latin Extended-B letters place names use, by base letter.
char OtherLatinBase(uint32_t c)
{
    struct Range {
        uint32_t first, last;
        char upper;
    };
    static const Range ranges[] = {{0x1EA0, 0x1EB7, 'A'}, {0x1EB8, 0x1EC7, 'E'}, {0x1EC8, 0x1ECB, 'I'},
                                   {0x1ECC, 0x1EE3, 'O'}, {0x1EE4, 0x1EF1, 'U'}, {0x1EF2, 0x1EF9, 'Y'},
                                   {0x01A0, 0x01A1, 'O'}, {0x01AF, 0x01B0, 'U'}, {0x0218, 0x0219, 'S'},
                                   {0x021A, 0x021B, 'T'}};
    for (const Range& r : ranges)
        if (c >= r.first && c <= r.last) return (c - r.first) % 2 == 0 ? r.upper : char(r.upper + 32);
    return 0;
}

}  // namespace

std::string ToCp437(const std::string& utf8)
{
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        uint8_t b = uint8_t(utf8[i]);
        uint32_t c = b;
        int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        if (b >= 0x80 && b < 0xC0) extra = 0, c = '?';
        if (extra) c = b & (0x3F >> extra);
        ++i;
        for (int k = 0; k < extra && i < utf8.size(); ++k, ++i) c = (c << 6) | (uint8_t(utf8[i]) & 0x3F);
        if (c < 0x80) {
            out += char(c);
        } else if (auto it = Direct().find(c); it != Direct().end()) {
            out += char(it->second);
        } else if (const char* plain = Plain(c)) {
            out += plain;
        } else if (char base = ExtendedABase(c)) {
            out += base;
        } else if (char other = OtherLatinBase(c)) {
            out += other;
        } else if (c >= 0x300 && c < 0x370) {
            // combining accents: the letter before stays as it is
        }
    }
    return out;
}

std::string CutName(std::string text, size_t limit)
{
    if (text.size() > limit) text.resize(limit);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

namespace {

// The CP437 letter at text[0] spelled without its accent.
std::string PlainLetter(uint8_t b)
{
    // CP437 0x80..0xA5 by their base letters.
    static const char bases[] = "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounN";
    if (b >= 0x80 && b <= 0xA5) return std::string(1, bases[b - 0x80]);
    if (b == 0xE1) return "ss";
    if (b < 0x80) return std::string(1, char(b));
    return "";
}

}  // namespace

std::string PlainInitial(std::string text)
{
    // Transliterated names such as 'Ajlun start with an apostrophe; the
    // index files them under their first letter.
    while (!text.empty() && (text[0] == '\'' || text[0] == '`')) text.erase(0, 1);
    if (!text.empty() && uint8_t(text[0]) >= 0x80) text.replace(0, 1, PlainLetter(uint8_t(text[0])));
    return text;
}

std::string PlainLetters(const std::string& text)
{
    std::string out;
    for (char c : text) out += PlainLetter(uint8_t(c));
    return out;
}
