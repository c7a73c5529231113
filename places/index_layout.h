#pragma once
// The layout of the index file, shared by the reader (place_index.cpp) and
// the writer (index_writer.cpp): where the header keeps its tables, and for
// an entry after its kind letter, one row per kind, the fixed part's
// length, where its fields and the texts' length bytes are, and the most
// bytes each text may take.

#include <array>

// Header offsets (from 0) of the 16-bit tables: the first entry of each
// letter, the page base and the offset of each page.
inline constexpr int kLetterTableAt = 22;
inline constexpr int kPageBaseAt = 76;
inline constexpr int kPageOffsetsAt = 78;

struct EntryLayout {
    char letter;
    int fixedBytes;
    int firstLength;   // offset of the first text's length byte
    int secondLength;  // offset of the second's, -1 when there is one text
    int firstLimit;
    int secondLimit;  // 0 when there is one text
    // Offsets of the fields, -1 where the kind has none: one-byte codes,
    // 32-bit numbers (a cross-reference's target position is `number`),
    // a 16-bit value, the point (three 16-bit values), a one-byte
    // magnification in tenths.
    int code, code2, number, area, value, point, tenths;
};

inline constexpr std::array<EntryLayout, 11> kEntryLayouts = {{
    // kind fixed len1 len2 lim1 lim2  code code2 num area value point tenths
    {'T', 17, 16, -1, 24, 0, 2, -1, 3, -1, -1, 9, -1},   // town: name
    {'M', 15, 13, 14, 20, 19, 2, 3, -1, -1, 4, 6, -1},   // summit: name, prefix
    {'X', 10, 9, -1, 20, 0, 2, -1, -1, -1, -1, 3, -1},   // crater: name
    {'R', 12, 11, -1, 19, 0, 2, -1, -1, -1, 3, 5, -1},   // river: name
    {'G', 14, 12, 13, 19, 19, -1, -1, 0, -1, 4, 6, -1},  // area feature: name, prefix
    {'C', 19, 18, -1, 19, 0, 2, 3, 4, 8, -1, 12, -1},    // country: capital
    {'S', 19, 17, 18, 21, 19, 2, -1, 3, 7, -1, 11, -1},  // state: name, capital
    {'I', 16, 15, -1, 21, 0, 6, -1, 2, -1, -1, 9, -1},   // area of a country: name
    {'L', 15, 13, 14, 19, 19, 6, -1, 2, -1, -1, 7, -1},  // prefixed area of a country: name, prefix
    {'O', 9, 7, 8, 20, 19, -1, -1, -1, -1, -1, 1, 0},    // preset magnification: name, prefix
    {'A', 6, 4, 5, 24, 24, -1, -1, 0, -1, -1, -1, -1},   // cross-reference: name, target name
}};

inline constexpr int kMaxFixedBytes = 19;

inline const EntryLayout* EntryLayoutOf(char letter)
{
    for (const EntryLayout& k : kEntryLayouts)
        if (k.letter == letter) return &k;
    return nullptr;
}
