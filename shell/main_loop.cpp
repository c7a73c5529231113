#include "shell/main_loop.h"

#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "geometry/fixed_math.h"
#include "places/distance.h"
#include "screen/help_screen.h"
#include "screen/keys.h"
#include "shell/globe_mouse.h"
#include "shell/menu.h"
#include "shell/night_side_switch.h"
#include "shell/program_state.h"
#include "shell/view_commands.h"
#include "view/detailed_map.h"
#include "view/grid.h"
#include "view/view_aim.h"
#include "view/view_geometry.h"

namespace {

float StepRadians(const ProgramState& s) { return static_cast<float>(s.scene.view.stepAngle * kDegToRad); }

// One step about the polar axis; the centre is the point the step brings.
void Spin(ProgramState& s, float radians)
{
    ViewAim aim{AnglesOf(s.scene.view)};
    aim.angles.spinAngle += radians;
    AimView(s.scene, aim);
    RedrawTurnedView(s);
}

void SpinEast(ProgramState& s) { Spin(s, StepRadians(s)); }
void SpinWest(ProgramState& s) { Spin(s, -StepRadians(s)); }
// One step of tilt or twist, forward (+1) or back (-1).
void Turn(ProgramState& s, float ViewAngles::*angle, float direction)
{
    ViewAim aim{AnglesOf(s.scene.view)};
    aim.angles.*angle += direction * StepRadians(s);
    AimView(s.scene, aim);
    RedrawTurnedView(s);
}
void TiltUp(ProgramState& s) { Turn(s, &ViewAngles::tiltAngle, 1); }
void TiltDown(ProgramState& s) { Turn(s, &ViewAngles::tiltAngle, -1); }
void TwistForward(ProgramState& s) { Turn(s, &ViewAngles::twistAngle, 1); }
void TwistBack(ProgramState& s) { Turn(s, &ViewAngles::twistAngle, -1); }

// The switches of the features menu that change the picture.
std::array<bool, 4> DrawnSwitches(const ProgramState& s)
{
    return {s.scene.mountainsOn, s.scene.citiesOn, s.scene.nightSideOn, s.scene.namesOn};
}

void MenuBar(ProgramState& s)
{
    const std::optional<GreatCircleRoute> route = s.scene.route;
    const std::array<bool, 4> switches = DrawnSwitches(s);
    OpenMenu(s);
    s.screen.SetPages(s.scene.pages.active, s.scene.pages.visible);
    // The menu works in pixel coordinates; the outline view an arrow key
    // draws next has no window of its own and would otherwise take the
    // globe's kilometres for pixels.
    SetNormalWindow(s.scene);
    // A route chosen or switched off in the menu shows at once, and so do
    // the marks, the night side and the names.
    if (s.scene.route != route || DrawnSwitches(s) != switches) RequestDetailedRedraw(s);
}

// F1 typed while the globe turns by itself.
void Help(ProgramState& s) { ShowHelpScreen(s.screen); }

struct DirectKey {
    std::string key;
    void (*run)(ProgramState&);
};

// Built on first use, after the key constants exist.
const std::array<DirectKey, 20>& DirectKeys()
{
    static const std::array<DirectKey, 20> table = {{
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
        {"D", ToggleLiveDetail},
        {"d", ToggleLiveDetail},
        {"U", NorthUp},
        {"u", NorthUp},
        {KeyF(1), Help},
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
    SetNormalWindow(s.scene);
    // The centre moves west by the step, its latitude kept.
    ViewAim aim = AimOf(s.scene.view);
    aim.angles.spinAngle += static_cast<float>(s.rotateIncrement * kDegToRad);
    aim.centre->lon = NormalizeLongitude(aim.centre->lon - s.rotateIncrement);
    AimView(s.scene, aim);
    DrawDetailed(s, false);
    if (s.scene.route) ShowSeparation(s.screen, s.distancePlaces);
    if (s.motionState != MotionState::Waiting) ChoosePages(s.screen, s.scene.pages, PageChoice::Exchange);
    // The grid lines keep drawing when they catch a key during rotation;
    // the key must stop the rotation all the same.
    if (!s.lastKey.empty()) s.motionState = MotionState::Waiting;
}

void DetailedRedraw(ProgramState& s)
{
    if (s.rotateSetting) s.motionState = MotionState::Rotating;
    Screen& screen = s.screen;
    screen.SetPages(s.scene.pages.visible, s.scene.pages.visible);
    StatusLine(screen);
    screen.Locate(kMenuRow, 1);
    screen.PrintText(" ... just a moment");
    screen.SetPages(s.scene.pages.active, s.scene.pages.visible);
    screen.ClearScreen();
    SetNormalWindow(s.scene);
    DrawDetailed(s, true);
    if (s.scene.route) ShowSeparation(s.screen, s.distancePlaces);
    ChoosePages(screen, s.scene.pages, PageChoice::Exchange);
}

void RequestDetailedRedraw(ProgramState& s)
{
    s.motionState = MotionState::RedrawPending;
    s.detailRequested = true;
}

void MainLoopPass(ProgramState& s)
{
    // A request holds for the next pass only.
    const bool detailRequested = std::exchange(s.detailRequested, false);
    switch (s.motionState) {
    case MotionState::Rotating: {
        const InputEvent input = s.screen.ReadInput();
        s.lastKey = input.key;
        if (!input.Empty()) {
            s.motionState = MotionState::Waiting;
            if (input.mouse) return GlobeMouse(s, *input.mouse);
        } else {
            DrawRotationFrame(s);
        }
        break;
    }
    case MotionState::MagnificationEntered:
    case MotionState::RedrawPending:
        s.motionState = RestingMotion(s.rotateSetting);
        if (detailRequested) return DetailedRedraw(s);
        break;
    default: {
        const InputEvent input = WaitInput(s.screen);
        if (input.mouse) return GlobeMouse(s, *input.mouse);
        s.lastKey = input.key;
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
