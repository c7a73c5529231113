#pragma once
// Names on the globe, in the screen's own 8 x 14 font: the place a search
// centred, ringed and named, and the largest places in view named beside
// their marks. A name never covers another name, a mark, the view box at
// the top right or the text rows at the top and bottom of the screen.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "geometry/globe_point.h"

struct GlobeScene;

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
    std::string_view Text(const Entry& entry) const { return std::string_view(texts_).substr(entry.textAt, entry.textLength); }
    // The rank (index into Entries) of the best place at `point`.
    std::optional<uint32_t> RankAt(GlobePoint point) const;
    int64_t Bytes() const;

private:
    std::vector<Entry> entries_;
    std::string texts_;
    std::unordered_map<uint64_t, uint32_t> rankAt_;
};

// The place a search centred: named with a ring until the view leaves it.
struct MarkedPlace {
    GlobePoint point{};
    std::string text;
};

// What the names keep from frame to frame so that a frame allocates
// nothing: the taken pixels and the marks in view. The scene owns one.
struct LabelBuffers;
struct LabelBuffersDeleter {
    void operator()(LabelBuffers* buffers) const;
};
using LabelBuffersPtr = std::unique_ptr<LabelBuffers, LabelBuffersDeleter>;
LabelBuffersPtr MakeLabelBuffers();

// Pixel rows and columns the names keep clear of: the top text row, the
// status line and the view box (rows 2 to 4, columns 65 to 80).
inline constexpr int kNamesTopRow = 15;
inline constexpr int kNamesBottomRow = 334;
inline constexpr int kViewBoxLeft = 510;
inline constexpr int kViewBoxBottom = 57;
// The most names a picture carries, so that the map stays readable.
inline constexpr int kMostNames = 32;
// Summits are named from this magnification on.
inline constexpr float kSummitNamesMagnification = 6;

// The marked place (whenever there is one) and, with namesOn, the names of
// the marked places in view, on the active page. A marked place no longer
// at the centre of the view is forgotten.
void DrawPlaceNames(GlobeScene& s);

// One name's box on the screen, in pixels, for the tests' overlap checks.
struct NameBox {
    int left = 0, top = 0, right = 0, bottom = 0;  // inclusive
    std::string text;
};
// The names of the last picture, the marked place's first.
const std::vector<NameBox>& LastNames(const GlobeScene& s);
