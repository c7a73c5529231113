#include "shell/main_loop.h"

#include <array>
#include <cmath>
#include <optional>

#include "places/distance.h"
#include "screen/keys.h"
#include "shell/menu.h"
#include "shell/night_side_switch.h"
#include "shell/program_state.h"
#include "shell/view_commands.h"
#include "view/detailed_map.h"
#include "view/fixed_math.h"
#include "view/grid.h"
#include "view/outline_view.h"
#include "view/view_geometry.h"

namespace {

float StepRadians(const ProgramState& s) { return static_cast<float>(s.view.stepAngle * kDegToRad); }

// Turning about the polar axis moves the meridians, whose table holds the spin.
void Spin(ProgramState& s, float radians)
{
    s.view.spinAngle += radians;
    BuildMeridianTable(s);
    DrawOutlineView(s);
}

void SpinEast(ProgramState& s) { Spin(s, StepRadians(s)); }
void SpinWest(ProgramState& s) { Spin(s, -StepRadians(s)); }
void TiltUp(ProgramState& s)
{
    s.view.tiltAngle += StepRadians(s);
    DrawOutlineView(s);
}
void TiltDown(ProgramState& s)
{
    s.view.tiltAngle -= StepRadians(s);
    DrawOutlineView(s);
}
void TwistForward(ProgramState& s)
{
    s.view.twistAngle += StepRadians(s);
    DrawOutlineView(s);
}
void TwistBack(ProgramState& s)
{
    s.view.twistAngle -= StepRadians(s);
    DrawOutlineView(s);
}

void MenuBar(ProgramState& s)
{
    const std::optional<GreatCircleRoute> route = s.route;
    OpenMenu(s);
    s.screen.SetPages(s.pages.active, s.pages.visible);
    // The menu works in pixel coordinates; the outline view an arrow key
    // draws next has no window of its own and would otherwise take the
    // globe's kilometres for pixels.
    SetNormalWindow(s);
    // A route chosen or switched off in the menu shows at once.
    if (s.route != route) {
        s.motionState = MotionState::RedrawPending;
        s.lastKey = KeyEnter;
    }
}

struct DirectKey {
    std::string key;
    void (*run)(ProgramState&);
};

// Built on first use, after the key constants exist.
const std::array<DirectKey, 15>& DirectKeys()
{
    static const std::array<DirectKey, 15> table = {{
        {KeyEsc, MenuBar},
        {"/", MenuBar},
        {KeyRight, SpinEast},
        {KeyLeft, SpinWest},
        {KeyUp, TiltUp},
        {KeyDown, TiltDown},
        {KeyTab, TwistForward},
        {KeyShiftTab, TwistBack},
        {KeyPlus, ZoomIn},
        {KeyMinus, ZoomOut},
        {"Z", MagnificationPrompt},
        {"z", MagnificationPrompt},
        {KeyEnter, DetailedRedraw},
        {"N", SwitchNightSide},
        {"n", SwitchNightSide},
    }};
    return table;
}

}  // namespace

void DispatchKey(ProgramState& s, const std::string& key)
{
    for (const DirectKey& direct : DirectKeys()) {
        if (key == direct.key) {
            direct.run(s);
            return;
        }
    }
}

void DrawRotationFrame(ProgramState& s)
{
    s.screen.ClearScreen();
    SetNormalWindow(s);
    s.view.spinAngle += static_cast<float>(s.rotateIncrement * kDegToRad);
    s.view.centreLon = NormalizeLongitude(s.view.centreLon - s.rotateIncrement);
    BuildViewMatrix(s.view, s.matrix);
    BuildMeridianTable(s);
    EstimateVisibleRegion(s);
    s.drawToEnd = 0;
    DrawDetailedMap(s);
    if (s.route) ShowSeparation(s);
    if (s.motionState != MotionState::Waiting) ChoosePages(s.screen, s.pages, PageChoice::Exchange);
    // The grid lines keep drawing when they catch a key during rotation;
    // the key must stop the rotation all the same.
    if (!s.lastKey.empty()) s.motionState = MotionState::Waiting;
}

void DetailedRedraw(ProgramState& s)
{
    if (s.rotateSetting == 1) s.motionState = MotionState::Rotating;
    Screen& screen = s.screen;
    screen.SetPages(s.pages.visible, s.pages.visible);
    StatusLine(screen);
    screen.Locate(kMenuRow, 1);
    screen.PrintText(" ... just a moment");
    screen.SetPages(s.pages.active, s.pages.visible);
    screen.ClearScreen();
    SetNormalWindow(s);
    s.drawToEnd = 1;
    DrawDetailedMap(s);
    s.drawToEnd = 0;
    if (s.route) ShowSeparation(s);
    ChoosePages(screen, s.pages, PageChoice::Exchange);
}

void MainLoopPass(ProgramState& s)
{
    switch (s.motionState) {
    case MotionState::Rotating:
        s.lastKey = s.screen.ReadKey();
        if (!s.lastKey.empty()) {
            s.motionState = MotionState::Waiting;
        } else {
            DrawRotationFrame(s);
        }
        break;
    case MotionState::MagnificationEntered:
    case MotionState::RedrawPending:
        s.motionState = RestingMotion(s.rotateSetting);
        break;
    default: {
        const KeyPress press = WaitKeyCode(s.screen);
        s.lastKey = press.key;
        s.lastKeyCode = press.code;
        break;
    }
    }
    // The dispatched key is a copy: the commands overwrite lastKey.
    const std::string key = s.lastKey;
    DispatchKey(s, key);
}

void RunMainLoop(ProgramState& s)
{
    for (;;) MainLoopPass(s);
}
