#pragma once
// The program-wide state. Every routine works on it in place; it lives for
// the whole run.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "mapdata/feature_data.h"
#include "mapdata/map_data.h"
#include "places/distance.h"
#include "places/name_codes.h"
#include "screen/display.h"
#include "screen/key_services.h"
#include "shell/menu_table.h"
#include "view/class_attributes.h"
#include "view/detailed_map.h"
#include "view/globe_point.h"
#include "view/route_line.h"
#include "view/solar_position.h"
#include "view/view_geometry.h"

inline constexpr int kEditWidth = 15;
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

// A left-button drag on the globe: the globe point held under the pointer.
struct GlobeDrag {
    bool active = false;
    bool moved = false;
    GlobePoint held{};
};

inline UtcSeconds SystemUtcNow()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// What the main loop does on its next pass: wait for a key, turn the globe
// a frame, or dispatch the key a command left (after a typed magnification,
// after a command that changed the view).
enum class MotionState { Waiting = 0, Rotating = 1, MagnificationEntered = 2, RedrawPending = 3 };

// Where the loop settles: turning when the rotate switch is on.
inline MotionState RestingMotion(int rotateSetting)
{
    return rotateSetting == 1 ? MotionState::Rotating : MotionState::Waiting;
}

struct ProgramState {
    explicit ProgramState(Screen& s) : screen(s) {}

    Screen& screen;

    // View.
    ViewState view;
    ViewMatrix matrix;

    // Display and motion switches (S: kept in the settings file).
    int gridOn = 1, gridLabelsOn = 0, gridAuto = 1;
    float latSpacing = 40, lonSpacing = 40;
    int starsOn = 0, scaleOn = 0;
    int rotateSetting = 0;
    float rotateIncrement = 1;
    MotionState motionState = MotionState::Waiting;
    int liveDetail = 0;  // 1: turning and zooming draw the detailed map
    GlobeDrag drag;
    int drawToEnd = 0;
    std::string mapFileName = "world50a.ks1";
    int loadResult = 0;
    std::array<int, 9> classColour = {0, 1, 20, 25, 3, 5, 10, 8, 0};  // 1..8 used

    // Pages and keys.
    PagePair pages;
    std::string lastKey;
    int lastKeyCode = 0;

    // Menu position.
    MenuId menuId = MenuId::Top, menuParent = MenuId::None;
    int menuItem = 1, menuCount = 0, menuHome = 0;
    std::array<int, 11> menuColumns{}, menuWidths{};
    Block topStrip, bottomStrip, bandTint, highlight;

    // Edit buffers shared by the prompts.
    std::string editText, magnificationText;
    int editExit = 0;

    // Circle table: cos/sin of 2k degrees times 6378, k = 0..180.
    std::array<int16_t, kCircleSteps + 1> circleCos{}, circleSin{};

    // Data.
    MapData map;
    FeatureData features;
    WaterGrid water;
    NameCodeTable nameCodes;
    GridState grid;
    std::vector<StarEntry> stars;  // empty until the first build
    DistancePlaces distancePlaces;
    float workLat = 0, workLon = 0;
    int distancePlaceNumber = 1;
    // Shown in every detailed drawing once both distance places are chosen.
    std::optional<GreatCircleRoute> route;

    // The night side switch (N) and the time it shows; not kept in the
    // settings file.
    int nightSideOn = 0;
    std::function<UtcSeconds()> utcNow = SystemUtcNow;

    // The detailed drawing's buffers, kept from frame to frame.
    FrameBuffersPtr frame = MakeFrameBuffers();

    // Bytes of memory available for data; injectable so tests can make a
    // map or a grid not fit.
    std::function<int64_t()> freeMemory;
};
