#pragma once
// The places the globe may name, read from the place index and kept for
// the names on the globe to look up by rank and by point.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "geometry/globe_point.h"

// Longest name kept, so that a row of it drawn with its rim fits in 256 bits.
inline constexpr size_t kMostLetters = 31;

// The order in which places are named: capitals first, then (at the higher
// magnifications) summits, then the other towns.
enum class NameKind : uint8_t { Capital, Summit, Town };

struct NameCandidate {
    GlobePoint point{};
    std::string text;  // code page 437
    NameKind kind = NameKind::Town;
    int32_t size = 0;  // population, or a summit's height in metres
};

// The places that may be named, best first, with the rank of the place at
// each point, so that a mark finds its name.
class PlaceNames {
public:
    PlaceNames() = default;
    // Ranked by kind, then by size (largest first).
    explicit PlaceNames(std::vector<NameCandidate> candidates);

    struct Entry {
        GlobePoint point{};
        uint32_t textAt = 0;
        uint16_t textLength = 0;
        NameKind kind = NameKind::Town;
    };

    bool Empty() const { return entries_.empty(); }
    const std::vector<Entry>& Entries() const { return entries_; }
    std::string_view Text(const Entry& entry) const
    {
        return std::string_view(texts_).substr(entry.textAt, entry.textLength);
    }
    // The rank (index into Entries) of the best place at `point`.
    std::optional<uint32_t> RankAt(GlobePoint point) const;
    int64_t Bytes() const;

private:
    std::vector<Entry> entries_;
    std::string texts_;
    std::unordered_map<uint64_t, uint32_t> rankAt_;
};
