/*
 * Makes extra index entries of kind 'A' that lead from another spelling of a name to the place
 * itself. Two functions propose candidates, and ChooseReferences sorts them by importance, drops
 * repeats and fills the room there is. Candidates name their target by its position in `entries`,
 * so the same vector, in the same order, must be used throughout.
 */
#include "tools/databuild/place_references.h"

#include <algorithm>
#include <set>

#include "places/name_codes.h"
#include "places/place_index.h"
#include "tools/databuild/cp437.h"

namespace {

constexpr size_t kReferenceNameLimit = 24;

// Tells whether `second` holds a word that goes before the name, as "Mount" does for "Etna".
bool HasPrefix(const IndexEntry& e)
{
    return (e.kind == 'M' || e.kind == 'G' || e.kind == 'L' || e.kind == 'O') && !e.second.empty();
}

}  // namespace

std::string ShownTargetName(const IndexEntry& target, const NameCodeTable& names)
{
    std::string shown = IndexName(target, names);
    // The cast matters where char is signed and a mark lies above 127. The mark goes before
    // shortening, so that it takes up none of the 24 places.
    if (!shown.empty() && (uint8_t(shown.back()) == kCountryMark || uint8_t(shown.back()) == kStateMark))
        shown.pop_back();
    return ShortenName(shown, kReferenceNameLimit);
}

std::vector<ReferenceCandidate> PrefixFirstReferences(const std::vector<IndexEntry>& entries, double importance)
{
    std::vector<ReferenceCandidate> out;
    for (size_t i = 0; i < entries.size(); ++i)
        if (HasPrefix(entries[i]))
            out.push_back({ShortenName(entries[i].second + " " + entries[i].name, kReferenceNameLimit), int(i),
                           importance});
    return out;
}

// `importance` runs parallel to `entries`. One entry can give two candidates, one from its shown
// name and one with the prefix first.
std::vector<ReferenceCandidate> PlainSpellingReferences(const std::vector<IndexEntry>& entries,
                                                        const std::vector<double>& importance,
                                                        const NameCodeTable& names)
{
    std::vector<ReferenceCandidate> out;
    for (size_t i = 0; i < entries.size(); ++i) {
        const IndexEntry& e = entries[i];
        // An 'A' entry is itself a reference, and a reference must not lead to another.
        if (e.kind == 'A') continue;
        const std::string shown = e.kind == 'C' ? names.Name(e.code) : ShownTargetName(e, names);
        const std::string plain = PlainLetters(shown);
        // Compared before shortening, so that a name which is merely long does not count as a
        // different spelling.
        if (plain != shown) out.push_back({ShortenName(plain, kReferenceNameLimit), int(i), importance[i]});
        // "Mount Etna" typed without accents as well.
        if (HasPrefix(e)) {
            const std::string prefixFirst = PlainLetters(e.second + " " + e.name);
            if (prefixFirst != e.second + " " + e.name)
                out.push_back({ShortenName(prefixFirst, kReferenceNameLimit), int(i), importance[i]});
        }
    }
    return out;
}

ReferenceChoice ChooseReferences(std::vector<ReferenceCandidate> candidates, const std::vector<IndexEntry>& entries,
                                 const NameCodeTable& names, size_t room)
{
    // Stable, so candidates of equal importance keep the order they were proposed in.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const ReferenceCandidate& a, const ReferenceCandidate& b) { return a.importance > b.importance; });
    // A name leading to its target once is enough; the same name may well
    // lead to two places (two cities called Cordoba).
    std::set<std::pair<std::string, int>> taken;
    // Existing names count as taken, a reference under its target and any other entry under its
    // own position. Upper case makes the comparison ignore case.
    for (size_t i = 0; i < entries.size(); ++i)
        taken.insert({UpperCaseName(entries[i].name), entries[i].kind == 'A' ? entries[i].target : int(i)});
    ReferenceChoice choice;
    for (const ReferenceCandidate& c : candidates) {
        // The insert both tests and records the pair. It comes before the check for room, so a
        // name that is left out is listed just once for its target.
        if (c.name.empty() || !taken.insert({UpperCaseName(c.name), c.target}).second) continue;
        // The loop goes on when the room is used up, so that all remaining names are reported.
        if (choice.chosen.size() >= room) {
            choice.leftOut.push_back(c.name);
            continue;
        }
        choice.chosen.push_back({.kind = 'A', .name = c.name, .second = ShownTargetName(entries[c.target], names),
                                 .target = c.target});
    }
    return choice;
}
