/*
 * Reduces each candidate name to its plain form, drops it if its place already has that form, and
 * returns the rest sorted by form.
 */
#include "tools/databuild/place_references.h"

#include <algorithm>
#include <set>

#include "places/name_forms.h"
#include "places/place_index.h"

std::vector<NameAlias> ChooseAliases(const std::vector<ReferenceCandidate>& candidates, std::span<const uint8_t> index,
                                     const std::vector<int32_t>& positions, const NameCodeTable& names)
{
    IndexFile file(std::vector<uint8_t>(index.begin(), index.end()));
    std::set<std::pair<std::string, int32_t>> taken;  // plain form, position
    std::set<int32_t> formsTaken;                     // places whose own forms are in `taken`
    std::vector<std::pair<std::string, NameAlias>> kept;
    for (const ReferenceCandidate& c : candidates) {
        // The target must already be resolved: -1 would become a huge index.
        const int32_t at = positions[static_cast<size_t>(c.target)];
        // A place's own forms go in before its first candidate is tested, so a name repeating one
        // fails the insert below.
        if (formsTaken.insert(at).second) {
            Place place;
            ReadPlaceAt(file, at, names, place);
            for (const std::string& form : PlaceForms(place, names)) taken.insert({form, at});
        }
        const std::string form = NameForm(c.name);
        // Two places may share a form; within one place the earliest candidate wins.
        if (form.empty() || !taken.insert({form, at}).second) continue;
        kept.push_back({form, {c.name, at}});
    }
    // Stable, so places sharing a form stay in candidate order.
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<NameAlias> out;
    out.reserve(kept.size());
    for (auto& k : kept) out.push_back(std::move(k.second));
    return out;
}
