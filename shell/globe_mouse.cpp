#include "shell/globe_mouse.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "screen/display.h"
#include "screen/key_script.h"
#include "screen/mouse_event.h"
#include "shell/main_loop.h"
#include "shell/place_commands.h"
#include "shell/program_state.h"
#include "shell/view_commands.h"
#include "view/grid.h"
#include "view/pointer_geometry.h"

namespace {

// A key typed between two notches of a long run ends the run and is
// carried out next, as a key typed during a drawing is; true then.
bool KeyBetweenNotches(ProgramState& s)
{
    if (s.motionState == MotionState::RedrawPending) return true;  // a drawing caught one
    std::string key = s.screen.ReadKey();
    if (key.empty()) return false;
    s.lastKey = std::move(key);
    s.motionState = MotionState::RedrawPending;
    return true;
}

void Wheel(ProgramState& s, int notches)
{
    // The backends give a notch or two at a time; a script asks for more,
    // within the range its parser keeps to.
    const int64_t count = std::min(notches < 0 ? -static_cast<int64_t>(notches) : int64_t{notches}, kWheelRange.high);
    // Its key polls are those of a drawing: mouse events are kept for later.
    const Screen::DrawingScope busy(s.screen);
    for (int64_t i = 0; i < count; ++i) {
        if (i > 0 && KeyBetweenNotches(s)) return;
        // Past the limit "+" shows its message once; more notches would
        // only repeat the tone.
        if (notches > 0 && s.view.magnification >= s.map.maxMagnification) {
            if (i == 0) ZoomIn(s);
            return;
        }
        if (notches > 0)
            ZoomIn(s);
        else
            ZoomOut(s);
    }
}

void Press(ProgramState& s, const MouseEvent& event)
{
    const auto point = GlobePointAtPixel(s.view, event.x, event.y);
    s.drag = {};
    if (!point) return;
    if (event.clicks >= 2) {
        // The main loop's next pass draws the detail, as after Find.
        CentreViewOn(s, *point);
        return;
    }
    s.drag = {true, false, *point};
}

void Move(ProgramState& s, const MouseEvent& event)
{
    if (!s.drag.active) return;
    const ViewAngles angles = AnglesPuttingPointAt(s.view, s.drag.held, event.x, event.y);
    s.view.spinAngle = angles.spinAngle;
    s.view.tiltAngle = angles.tiltAngle;
    s.view.twistAngle = angles.twistAngle;
    s.drag.moved = true;
    BuildMeridianTable(s);
    RedrawTurnedView(s);
}

void Release(ProgramState& s)
{
    const bool turned = s.drag.active && s.drag.moved;
    s.drag = {};
    if (turned && !s.liveDetail) DetailedRedraw(s);
}

}  // namespace

void GlobeMouse(ProgramState& s, const MouseEvent& event)
{
    switch (event.kind) {
    case MouseEvent::Kind::Wheel:
        Wheel(s, event.notches);
        break;
    case MouseEvent::Kind::Press:
        Press(s, event);
        break;
    case MouseEvent::Kind::Move:
        Move(s, event);
        break;
    case MouseEvent::Kind::Release:
        Release(s);
        break;
    }
}
