#pragma once
// The cross-references that let a person find a place under the names
// they know: "Gulf of Mexico" for the entry filed as "Mexico, Gulf of",
// the plain spelling of an accented name ("Zurich" for Zürich), and the
// English or other widely used names of cities and regions ("Cologne" for
// Köln). The index holds a fixed number of entries, so the candidates are
// ranked and the least important ones are left out when room runs short.

#include <string>
#include <vector>

#include "places/index_writer.h"

struct NameCodeTable;

struct ReferenceCandidate {
    std::string name;     // code page 437, at most 24 bytes
    int target = -1;      // index into the entry list
    double importance = 0;  // larger first when room runs short
};

struct ReferenceChoice {
    std::vector<IndexEntry> chosen;       // cross-reference entries, most important first
    std::vector<std::string> leftOut;     // names without room, most important first
};

// "Prefix Name" for every prefixed entry (M, G, L, O with a prefix).
std::vector<ReferenceCandidate> PrefixFirstReferences(const std::vector<IndexEntry>& entries, double importance);
// The plain spelling of every entry whose name has accented letters; a
// country by its table name.
std::vector<ReferenceCandidate> PlainSpellingReferences(const std::vector<IndexEntry>& entries,
                                                        const std::vector<double>& importance,
                                                        const NameCodeTable& names);
// Keeps the candidates that do not repeat a name already leading to the
// same target, most important first, as many as `room` allows; names the
// others.
ReferenceChoice ChooseReferences(std::vector<ReferenceCandidate> candidates, const std::vector<IndexEntry>& entries,
                                 const NameCodeTable& names, size_t room);
// The name a cross-reference shows for its target: the index name without
// the country or state mark.
std::string ShownTargetName(const IndexEntry& target, const NameCodeTable& names);
