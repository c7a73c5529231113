/*
 * Ranks the candidate names once and answers lookups from the result. The constructor sorts them,
 * packs their texts end to end into one string and files each entry's index under its point, so a
 * rank found by point indexes the entries directly.
 */
#include "mapdata/place_name_list.h"

#include <algorithm>

namespace {

uint64_t PointKey(GlobePoint p)
{
    // Each coordinate goes through uint16_t first, since a negative one would otherwise
    // sign-extend over its neighbours: (1, -1, 0) gives 0x1FFFF0000.
    return (uint64_t{static_cast<uint16_t>(p.x)} << 32) | (uint64_t{static_cast<uint16_t>(p.y)} << 16) |
           uint64_t{static_cast<uint16_t>(p.z)};
}

std::string_view Cut(std::string_view text) { return text.substr(0, std::min(text.size(), kMostLetters)); }

}  // namespace

PlaceNames::PlaceNames(std::vector<NameCandidate> candidates)
{
    // Stable, so places equal in kind and size keep the order they were given in.
    std::stable_sort(candidates.begin(), candidates.end(), [](const NameCandidate& a, const NameCandidate& b) {
        if (a.kind != b.kind) return a.kind < b.kind;
        return a.size > b.size;
    });
    entries_.reserve(candidates.size());
    for (const NameCandidate& c : candidates) {
        const std::string_view text = Cut(c.text);
        if (text.empty()) continue;
        // Taken after empty names are skipped, so ranks have no gaps.
        const auto rank = static_cast<uint32_t>(entries_.size());
        entries_.push_back({c.point, static_cast<uint32_t>(texts_.size()), static_cast<uint16_t>(text.size()), c.kind});
        texts_ += text;
        rankAt_.emplace(PointKey(c.point), rank);  // the best place at a point keeps it
    }
}

std::optional<uint32_t> PlaceNames::RankAt(GlobePoint point) const
{
    const auto it = rankAt_.find(PointKey(point));
    if (it == rankAt_.end()) return std::nullopt;
    return it->second;
}

int64_t PlaceNames::Bytes() const
{
    // The map's nodes as a key, a rank and a link each, and its buckets.
    const auto nodes = static_cast<int64_t>(rankAt_.size() * (sizeof(uint64_t) + 2 * sizeof(void*)));
    return static_cast<int64_t>(entries_.capacity() * sizeof(Entry) + texts_.capacity() +
                                rankAt_.bucket_count() * sizeof(void*)) +
           nodes;
}
