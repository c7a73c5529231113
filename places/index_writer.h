#pragma once
// Builds a complete index.1ks from a list of entries: sorts them by their
// index name, lays them out in pages of 88 and fills in the header's
// letter table, page base and page offsets.
//
// Usage:
//     std::vector<IndexEntry> entries;
//     entries.push_back({.kind = 'T', .name = "Paris", .point = LatLonToGlobePoint(48.86f, 2.35f),
//                        .code = 7, .number = 2148000});
//     IndexBuild built = BuildIndexFile(entries, nameCodes);
//     if (!built.error.empty()) { /* refuse, print built.error */ }
//     else WriteBytesToFile("index.1ks", built.bytes);
//
// The index name of an entry (the order it is sorted in and the name the
// search matches) is the one the reader builds: the name, " (Riv)" after a
// river, ", " and the prefix after a prefixed name, the country's name from
// the name-code table and the byte 254 for a country, the name and the
// byte 22 for a state. Entries with equal names keep their input order.

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/globe_point.h"

struct NameCodeTable;

// One entry as the writer takes it. Which fields a kind uses:
//   T town      name; code = country; number = population
//   M summit    name, second = prefix; code, code2 = countries; value = altitude m (negative: volcano)
//   X crater    name; code = country
//   R river     name (without " (Riv)"); code = country; value = length km
//   G area      name, second = prefix; number = area km2; value = highest (+) or deepest (-) m
//   C country   name = capital; code = own name code; code2 = parent code; number = population;
//               area = area km2
//   S state     name, second = capital; code = country; number = population; area = area km2
//   I area of a country           name; code = country; number = area km2
//   L prefixed area of a country  name, second = prefix; code = country; number = area km2
//   O preset magnification        name, second = prefix; tenths = magnification x 10
//   A cross-reference  name; second = the target's name; target = the index of the entry it
//                      refers to in the list given to BuildIndexFile
// Every entry except A has a point.
struct IndexEntry {
    char kind = 'T';
    std::string name{};
    std::string second{};
    GlobePoint point{};
    uint8_t code = 0;
    uint8_t code2 = 0;
    int32_t number = 0;
    int32_t area = 0;
    int16_t value = 0;
    uint8_t tenths = 0;
    int target = -1;
};

struct IndexBuild {
    std::vector<uint8_t> bytes;      // the whole file; empty on error
    std::string error;               // why the entries were refused; empty on success
    std::vector<int32_t> positions;  // of each entry's kind letter, in the order given
};

// Refuses (with a reason in `error`) an unknown kind, a text longer than
// its kind allows, a cross-reference whose target is not in the list, more
// than 8712 entries, and a layout whose page offsets do not fit 16 bits.
IndexBuild BuildIndexFile(const std::vector<IndexEntry>& entries, const NameCodeTable& names);

// What entries are sorted by, compared byte by byte: the upper-cased index
// name with accented letters read as their plain letter and without the
// country or state mark, then as it is.
std::string IndexSortKey(const std::string& upperCaseName);

// The name an entry is sorted and searched by (see above).
std::string IndexName(const IndexEntry& entry, const NameCodeTable& names);
