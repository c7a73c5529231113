#pragma once
// The other names that let a person find a place under the names they
// know, kept in the name table beside the index (places/name_table.h):
// the English or other widely used names of cities and regions
// ("Cologne" for Köln), short forms and initialisms ("UK"), the full form
// of a name cut to its field, and the names of the feature table's "see"
// rows. The search already knows a place by its own name in every plain
// and prefix-first form (places/name_forms.h), so a name that is only
// such a form of its place is not kept.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "places/name_table.h"

struct NameCodeTable;

struct ReferenceCandidate {
    std::string name;  // code page 437
    int target = -1;   // index into the entry list
};

// The candidates as name table rows, sorted by their plain form: each
// plain form once per place, none the place is found by without it.
// `positions` are the entries' positions in the index file `index`.
std::vector<NameAlias> ChooseAliases(const std::vector<ReferenceCandidate>& candidates, std::span<const uint8_t> index,
                                     const std::vector<int32_t>& positions, const NameCodeTable& names);
