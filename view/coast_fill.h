#pragma once
// Land and water colours from the coast lines themselves.
//
// Every coast line of a map runs with the land on its left, seen from
// outside the globe (the data builder turns each ring so: ocean coasts and
// islands in lakes counter-clockwise, lakes and ponds clockwise). Wherever a
// drawn line crosses a pixel row it therefore tells which side of the
// crossing is land, and a row is coloured span by span between its
// crossings: the nesting of lakes, islands in lakes and ponds on them is in
// the direction of their shores. A span whose two ends disagree (lines
// that cross), and a row no line crosses at all, take the colour of a
// neighbouring row through a gap in the drawn lines; what is still open
// after that is asked of the map at one of its pixels.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "geometry/globe_point.h"
#include "mapdata/map_data.h"
#include "screen/display.h"

// The coast lines of one frame in pixel coordinates: only their parts on
// the front of the globe, each in the direction of the data.
class CoastEdges {
public:
    void Clear()
    {
        used_ = 0;
        starts_.clear();
    }
    // A polyline of at least two points; shorter ones are left out.
    void Add(std::span<const PixelPoint> polyline)
    {
        std::copy(polyline.begin(), polyline.end(), Begin(polyline.size()));
        Finish(polyline.size());
    }
    // Room for a polyline of up to `length` points written in place, which
    // Finish then keeps (its first `count` points) or leaves out like Add:
    // the coast drawing writes its pixels here once instead of copying them.
    // The storage only grows, so a frame like the last allocates nothing.
    PixelPoint* Begin(size_t length)
    {
        if (points_.size() < used_ + length) points_.resize(used_ + length);
        return points_.data() + used_;
    }
    void Finish(size_t count)
    {
        if (count < 2) return;
        starts_.push_back(static_cast<uint32_t>(used_));
        used_ += count;
    }
    size_t PolylineCount() const { return starts_.size(); }
    // All polylines one after the other, and where each starts.
    std::span<const PixelPoint> Points() const { return {points_.data(), used_}; }
    std::span<const uint32_t> Starts() const { return starts_; }
    std::span<const PixelPoint> Polyline(size_t k) const
    {
        const size_t end = k + 1 < starts_.size() ? starts_[k + 1] : used_;
        return {points_.data() + starts_[k], end - starts_[k]};
    }

private:
    std::vector<PixelPoint> points_;  // the first used_ hold the polylines
    size_t used_ = 0;
    std::vector<uint32_t> starts_;
};

struct CoastFillAttrs {
    int water;  // the globe is in this colour where the fill starts
    int land;
    int coast;
    int unknown;  // an attribute that is nowhere on the page meanwhile
};

// Per pixel row, the columns between which crossings are trusted: beyond
// them a coast may have been culled, so the nearest crossing there may be
// missing. Empty: every crossing counts.
struct TrustedColumns {
    std::vector<double> from, to;
};

struct FillScratch;

// The fill with the buffers it keeps from frame to frame, so that a frame
// allocates nothing.
class CoastFill {
public:
    CoastFill();
    ~CoastFill();
    // Colours the water-coloured pixels of the active page as land where
    // the edges say so. `landAt(column, row)` answers for the pixels
    // nothing else decides.
    void Fill(Screen& screen, const CoastEdges& edges, const CoastFillAttrs& attrs, const TrustedColumns& trusted,
              const std::function<bool(int32_t, int32_t)>& landAt);

private:
    std::unique_ptr<FillScratch> scratch_;
};

// Whether a point of the globe is land by the map's coasts: the nearest
// coast line met going north along its meridian (or else south) tells by
// its direction. Water when no coast line crosses the meridian.
bool MapPointIsLand(const MapData& map, GlobePoint point);
