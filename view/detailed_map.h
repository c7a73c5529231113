#pragma once
// The complete picture of the globe for the current view, on the active page.

#include <memory>

#include "mapdata/map_data.h"

struct GlobeScene;
struct KeyStop;

// What the detailed drawing keeps from frame to frame, so that a frame
// allocates nothing and the pixel table is rebuilt only when the window
// changes: the coasts drawn for the fill, the fill's and the lines' buffers,
// the pixel table. The scene owns one.
struct FrameBuffers;
struct FrameBuffersDeleter {
    void operator()(FrameBuffers* buffers) const;
};
using FrameBuffersPtr = std::unique_ptr<FrameBuffers, FrameBuffersDeleter>;
FrameBuffersPtr MakeFrameBuffers();

// Reads keys at fixed points into `stop`, which says whether they end it.
void DrawDetailedMap(GlobeScene& s, KeyStop& stop);
void DrawGlobeOutline(GlobeScene& s);
void DrawGlobeBackground(GlobeScene& s);
void DrawLineClass(GlobeScene& s, LineClass lineClass, int attribute);
// A coast class, drawn and kept for FillLandAndWater.
void DrawCoastClass(GlobeScene& s, LineClass lineClass);
// Land and water colours for the globe from the coast classes drawn since
// the background (view/coast_fill.h).
void FillLandAndWater(GlobeScene& s);
