#pragma once
// What the view draws from and keeps between drawings: the screen, the map
// store, the projection, the display switches, and the tables, buffers and
// route the drawings build.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "geometry/globe_point.h"
#include "mapdata/map_store.h"
#include "screen/display.h"
#include "screen/key_services.h"
#include "view/class_attributes.h"
#include "view/detailed_map.h"
#include "view/place_labels.h"
#include "view/route_line.h"
#include "view/solar_position.h"
#include "view/view_geometry.h"

inline constexpr int kCircleSteps = 180;
inline constexpr std::array<uint8_t, 8> kLandTile = {0, 170, 170, 0, 0, 85, 85, 0};

// Grid geometry kept between drawings.
struct GridState {
    int16_t gridBand = 0;
    float circleStep = 5;
    float profileStep = 5;
    int16_t lastCircle = -1;
    int16_t stepsPerCircle = 0;
    std::vector<std::vector<GlobePoint>> gridCircles;  // [i][j]
    std::vector<GlobePoint> meridianProfile;
    int16_t lastProfilePoint = 33;
    bool profileBuilt = false;
    std::vector<int16_t> meridianCos, meridianSin;
    int16_t lastMeridian = -1;
    int16_t eastMeridians = 0;  // entries 0 .. eastMeridians-1 are east of 0
};

struct StarEntry {
    int16_t x = 0;
    int16_t y = 0;
};

inline UtcSeconds SystemUtcNow()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

struct GlobeScene {
    GlobeScene(Screen& s, const MapStore& m) : screen(s), store(m) {}

    Screen& screen;
    // The map drawn; the map loader alone writes it.
    const MapStore& store;

    // View.
    ViewState view;
    ViewMatrix matrix;

    // Display switches (S: kept in the settings file).
    bool gridOn = true, gridLabelsOn = false, gridAuto = true;
    float latSpacing = 40, lonSpacing = 40;
    bool starsOn = false, scaleOn = false;
    bool mountainsOn = true, citiesOn = true, namesOn = true;

    // The drawing page and the shown one.
    PagePair pages;

    // Circle table: cos/sin of 2k degrees times 6378, k = 0..180.
    std::array<int16_t, kCircleSteps + 1> circleCos{}, circleSin{};

    GridState grid;
    std::vector<StarEntry> stars;  // empty until the first build
    // Shown in every detailed drawing once both distance places are chosen.
    std::optional<GreatCircleRoute> route;

    // The night side switch (N) and the time it shows; not kept in the
    // settings file.
    bool nightSideOn = false;
    bool nightColoursShown = false;  // the palette holds the night colours
    std::function<UtcSeconds()> utcNow = SystemUtcNow;

    // The detailed drawing's buffers, kept from frame to frame.
    FrameBuffersPtr frame = MakeFrameBuffers();

    // The places the map may name (from the place index, read once at
    // start-up), the place a search centred, and the names' buffers.
    PlaceNames placeNames;
    std::optional<MarkedPlace> markedPlace;
    LabelBuffersPtr labels = MakeLabelBuffers();
};

// Bytes of the star list, the grid tables and the place names: they come
// out of the map store's memory budget.
int64_t SceneListBytes(const GlobeScene& s);
