/*
 * Converts between the single-byte text of the cells and UTF-8, and reduces accented letters to
 * plain ones. Utf8ToCp437 decodes one code point at a time and tries kCodePage437 before
 * PlainSpelling, so a letter the page has keeps its accent. PlainLetters uses the same fold table,
 * but only for bytes IsAccentedLetter picks. No state is kept between calls.
 */
#include "screen/code_page_437.h"

#include <algorithm>

#include "screen/code_page_437_table.h"
#include "screen/letter_fold_table.h"

namespace {

// Three bytes reach no further than U+FFFF, so `c` must not exceed that. é (U+00E9) takes the
// middle branch and gives C3 A9.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 sequence at `pos`; malformed bytes read as U+FFFD and
// are skipped one at a time so a bad byte never swallows good text.
char32_t NextCodePoint(std::string_view text, size_t& pos)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    int length = 0;
    char32_t c = 0;
    // clang-format off
    if (lead < 0x80) { ++pos; return lead; }
    if ((lead & 0xE0) == 0xC0) { length = 2; c = lead & 0x1F; }
    else if ((lead & 0xF0) == 0xE0) { length = 3; c = lead & 0x0F; }
    else if ((lead & 0xF8) == 0xF0) { length = 4; c = lead & 0x07; }
    else { ++pos; return 0xFFFD; }
    // Tested before the loop so that byte() stays inside the text; E2 82 at the very end reads as
    // U+FFFD twice.
    if (pos + length > text.size()) { ++pos; return 0xFFFD; }
    // clang-format on
    for (int i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        c = (c << 6) | (byte(pos + i) & 0x3F);
    }
    pos += length;
    return c;
}

const char* PlainSpelling(char32_t c)
{
    // The binary search needs kLetterFolds sorted by ascending letter.
    const auto* it = std::lower_bound(kLetterFolds.begin(), kLetterFolds.end(), c,
                                      [](const LetterFold& f, char32_t letter) { return f.letter < letter; });
    return it != kLetterFolds.end() && it->letter == c ? it->plain : nullptr;
}

// Ç to Ü, á to Ñ, and ß: the Latin letters of the code page above 127.
bool IsAccentedLetter(unsigned char code)
{
    // 0xE1 stands alone because its neighbours are Greek letters and mathematical signs.
    return (code >= 0x80 && code <= 0x9A) || (code >= 0xA0 && code <= 0xA5) || code == 0xE1;
}

}  // namespace

std::string Cp437ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (const char b : bytes) {
        // Where char is signed, a byte from 0x80 up would otherwise index the table negatively.
        const auto code = static_cast<unsigned char>(b);
        AppendUtf8(out, code == 0 ? U' ' : kCodePage437[code]);
    }
    return out;
}

std::string Utf8ToCp437(std::string_view utf8)
{
    std::string out;
    size_t pos = 0;
    // Ends on malformed text too, since NextCodePoint moves `pos` by at least one on each path.
    while (pos < utf8.size()) {
        const char32_t c = NextCodePoint(utf8, pos);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            continue;
        }
        // Only the characters above 127 are looked up: control codes and
        // their pictures never arrive as typed text.
        int found = 0;
        // Codes start at 128, so 0 can mean not found.
        for (int code = 128; code < 256 && !found; ++code)
            if (kCodePage437[code] == c) found = code;
        if (found)
            out += static_cast<char>(found);
        else if (const char* plain = PlainSpelling(c))
            out += plain;
    }
    return out;
}

std::string PlainLetters(std::string_view cp437)
{
    std::string out;
    for (const char b : cp437) {
        const auto code = static_cast<unsigned char>(b);
        // The result can outgrow the input: ß becomes two letters.
        const char* plain = IsAccentedLetter(code) ? PlainSpelling(kCodePage437[code]) : nullptr;
        if (plain)
            out += plain;
        else
            out += b;
    }
    return out;
}

bool IsCodePageLetter(char c)
{
    // Fixed ranges keep the answer independent of the C locale.
    const auto code = static_cast<unsigned char>(c);
    return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') || IsAccentedLetter(code);
}
