/*
 * Builds the text of a C++ header that maps letters to plain ASCII spellings. Each letter goes
 * through ToCp437 and PlainLetters, and gets a row only when the result is made of ASCII letters
 * alone. The rows are gathered first because the array's size, which stands before them in the
 * text, is known only afterwards.
 */
#include "tools/databuild/letter_fold.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <cstdio>

#include "tools/databuild/cp437.h"

namespace {

// Both ends belong to the block. The blocks are listed in ascending order without overlap, which
// is what sorts the table.
struct Block {
    UChar32 first, last;
};
// Latin-1 letters, Latin Extended-A and -B, Greek, Cyrillic, Latin
// Extended Additional (Vietnamese).
constexpr Block kBlocks[] = {{0x00C0, 0x024F}, {0x0370, 0x03FF}, {0x0400, 0x04FF}, {0x1E00, 0x1EFF}};

}  // namespace

std::string LetterFoldTableSource()
{
    std::string rows;
    int count = 0;
    for (const Block& b : kBlocks)
        for (UChar32 c = b.first; c <= b.last; ++c) {
            // The ranges hold more than letters, such as the multiplication sign at U+00D7.
            if (!u_isalpha(c)) continue;
            std::string utf8;
            icu::UnicodeString(c).toUTF8String(utf8);
            const std::string plain = PlainLetters(ToCp437(utf8));
            bool letters = !plain.empty();
            for (char p : plain) letters = letters && ((p >= 'A' && p <= 'Z') || (p >= 'a' && p <= 'z'));
            if (!letters) continue;
            char row[48];
            std::snprintf(row, sizeof row, "    {0x%04X, \"%s\"},\n", unsigned(c), plain.c_str());
            rows += row;
            ++count;
        }
    return "#pragma once\n"
           "// Made by `kestran-databuild letter-fold` from ICU's transliterators; do not\n"
           "// edit. Each letter a keyboard may type, by code point, with its plain\n"
           "// ASCII spelling; sorted by code point.\n\n"
           "#include <array>\n\n"
           "struct LetterFold {\n"
           "    char32_t letter;\n"
           "    const char* plain;\n"
           "};\n\n"
           "inline constexpr std::array<LetterFold, " +
           std::to_string(count) + "> kLetterFolds = {{\n" + rows + "}};\n";
}
