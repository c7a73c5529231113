#pragma once
// Names on the globe, in the screen's own 8 x 14 font: the place a search
// centred, ringed and named, and the largest places in view named beside
// their marks. A name never covers another name, a mark, the view box at
// the top right or the text rows at the top and bottom of the screen.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geometry/globe_point.h"
#include "mapdata/place_name_list.h"

struct GlobeScene;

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
