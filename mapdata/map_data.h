#pragma once
// The loaded map: six polyline sets, one per line class, plus the header
// values that travel with it.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "geometry/globe_point.h"

// Drawing order is CoastB, CoastA, CoastC, Country, State, River.
enum class LineClass { CoastA, CoastB, CoastC, Country, State, River };
inline constexpr int kLineClassCount = 6;

// Segments back to back: segment k occupies segmentLength[k] points directly
// after those of segments 0..k-1. (0-based, unlike the file's 1-based counts.)
struct PolylineSet {
    int16_t segmentCount = 0;
    std::vector<int16_t> segmentLength;
    std::vector<GlobePoint> points;
    // Per segment, of a ring (a run of segments back on its first point):
    // the ring's size in km, negative when it holds water (a lake); 0 for
    // a segment of an open line. Filled at load (MeasureRings); a set
    // without it has no rings known to be small.
    std::vector<int16_t> ringSizeKm;
};

// Hands `visit` the points of each segment of `set` in file order. A
// segment of no points is passed over, and a count running past the loaded
// points ends the walk, as it ends the drawing of the class.
template <typename Visit>
void ForEachSegment(const PolylineSet& set, Visit visit)
{
    const int segments = std::min<int>(set.segmentCount, static_cast<int>(set.segmentLength.size()));
    size_t p = 0;
    for (int k = 0; k < segments; ++k) {
        const int length = set.segmentLength[static_cast<size_t>(k)];
        if (length <= 0) continue;
        if (p + static_cast<size_t>(length) > set.points.size()) return;
        visit(std::span<const GlobePoint>(set.points.data() + p, static_cast<size_t>(length)));
        p += static_cast<size_t>(length);
    }
}

// The region a regional map holds its own detail in, beyond which it
// carries the world map's lines; degrees, west to east without crossing
// 180.
struct MapDetailBox {
    float latMin = 0, latMax = 0, lonWest = 0, lonEast = 0;
    bool operator==(const MapDetailBox&) const = default;
};

// One step of a coast line, from one point to the next.
struct CoastStep {
    GlobePoint from, to;
};

// What is measured of the loaded map's lines (IndexMapLines), so that the
// drawing and the land test can pass over what cannot matter to them. A map
// put together otherwise has nothing measured and every line is looked at.
struct MapLineIndex {
    // The farthest any point of a segment lies from the segment's first
    // point, over all classes, in kilometres; -1: not measured.
    int32_t segmentReachKm = -1;
    // The coast steps (CoastA, CoastB, CoastC, each in its order) whose
    // longitudes reach into each band of kCoastBands equal bands from
    // 180 W; empty: not indexed.
    std::vector<std::vector<CoastStep>> coastBands;
};
inline constexpr int kCoastBands = 720;

struct MapData {
    float maxMagnification = 3;
    int16_t waterSet = -1;
    uint8_t featureLevels = 0;
    std::optional<MapDetailBox> detailBox;  // none for a map of its own lines only
    int32_t mapFileSize = 0;
    std::array<PolylineSet, kLineClassCount> classes{};
    MapLineIndex index;

    PolylineSet& Class(LineClass c) { return classes[static_cast<int>(c)]; }
    const PolylineSet& Class(LineClass c) const { return classes[static_cast<int>(c)]; }
};

// Measures the classes of `map` into its index.
void IndexMapLines(MapData& map);

// The band of kCoastBands that a longitude (radians, -pi .. pi) falls in.
int CoastBandOf(double longitude);

// No map allows more: the world window is then 13 km high, and much beyond
// it screen positions of the globe's points no longer fit the integers
// they are drawn at.
inline constexpr float kHighestMagnification = 1000;

// The unsigned byte sum of "KESTRAN MAP DATA 1.2", the signature every map
// file of this system carries.
inline constexpr uint16_t kMapSignatureSum = 1281;
inline constexpr char kMapSignatureText[] = "KESTRAN MAP DATA 1.2";
