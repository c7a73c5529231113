#pragma once
// The program-wide state: the loaded map data, the view's scene drawn from
// it, and what only the shell keeps, the menus, the prompts' edit buffers
// and the distance places. Every routine works on it in place; it lives for
// the whole run.

#include <array>
#include <string>

#include "geometry/globe_point.h"
#include "mapdata/map_store.h"
#include "places/distance.h"
#include "places/name_codes.h"
#include "screen/display.h"
#include "screen/key_services.h"
#include "shell/menu_table.h"
#include "view/globe_scene.h"

inline constexpr int kEditWidth = 15;

// What the main loop does on its next pass: wait for a key, turn the globe
// a frame, or dispatch the key a command left (after a typed magnification,
// after a command that changed the view). A key a drawing stopped for sets
// it back to waiting.
enum class MotionState { Waiting = 0, Rotating = 1, MagnificationEntered = 2, RedrawPending = 3 };

// Where the loop settles: turning when the rotate switch is on.
inline MotionState RestingMotion(bool rotateSetting)
{
    return rotateSetting ? MotionState::Rotating : MotionState::Waiting;
}

// A left-button drag on the globe: the globe point held under the pointer.
struct GlobeDrag {
    bool active = false;
    bool moved = false;
    GlobePoint held{};
};

struct ProgramState {
    explicit ProgramState(Screen& s) : screen(s), scene(s, store) {}
    // The scene refers to the store beside it.
    ProgramState(const ProgramState&) = delete;
    ProgramState& operator=(const ProgramState&) = delete;

    Screen& screen;
    MapStore store;
    GlobeScene scene;

    // Motion switches (S: kept in the settings file).
    bool rotateSetting = false;
    float rotateIncrement = 1;
    bool liveDetail = false;  // turning and zooming draw the detailed map
    GlobeDrag drag;
    std::string mapFileName = "world50a.ks1";
    // Why KESTRAN.CFG was not taken as it stands, for the first screen.
    std::string settingsNote;
    std::array<int, 9> classColour = {0, 1, 20, 25, 3, 5, 10, 8, 0};  // 1..8 used

    // The main loop's next step, and the key it dispatches (read, left by
    // a command, or one a drawing stopped for).
    MotionState motionState = MotionState::Waiting;
    std::string lastKey;
    // A command asked for the detailed map on the next pass
    // (RequestDetailedRedraw), in place of dispatching a key.
    bool detailRequested = false;

    // Menu position.
    MenuId menuId = MenuId::Top, menuParent = MenuId::None;
    int menuItem = 1, menuCount = 0, menuHome = 0;
    std::array<int, 11> menuColumns{}, menuWidths{};
    Block topStrip, bottomStrip, bandTint, highlight;

    // Edit buffers shared by the prompts.
    std::string editText, magnificationText;

    // Place names' codes and the two places of a distance.
    NameCodeTable nameCodes;
    DistancePlaces distancePlaces;
    float workLat = 0, workLon = 0;
    int distancePlaceNumber = 1;
};
