#include "shell/globe_mouse.h"

#include <cmath>

#include "screen/mouse_event.h"
#include "shell/main_loop.h"
#include "shell/place_commands.h"
#include "shell/program_state.h"
#include "shell/view_commands.h"
#include "view/pointer_geometry.h"
#include "view/view_aim.h"
#include "view/view_geometry.h"

namespace {

// One notch of the wheel; "+" and "-" keep their finer step.
constexpr float kNotchFactor = 1.25f;

void Wheel(ProgramState& s, const MouseEvent& event)
{
    if (event.notches == 0 || (event.notches > 0 && RefuseZoomIn(s))) return;
    const ViewState before = s.scene.view;
    s.scene.view.magnification *= static_cast<float>(std::pow(kNotchFactor, event.notches));
    Rescale(s.scene);
    // Off the globe the zoom is about the centre, and the angles stay.
    if (event.Placed() && GlobePointAtPixel(before, event.x, event.y))
        AimView(s.scene, ViewAim{AnglesKeepingPixel(before, s.scene.view, event.x, event.y)});
    DrawLiveView(s);
}

void Press(ProgramState& s, const MouseEvent& event)
{
    const auto point = GlobePointAtPixel(s.scene.view, event.x, event.y);
    s.drag = {};
    if (event.clicks >= 2 && !point && JustOutsideRim(s.scene.view, event.x, event.y)) {
        AimView(s.scene, ViewAim{NorthUpAngles(s.scene.view)});
        DrawLiveView(s);
        return;
    }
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
    AimView(s.scene, ViewAim{AnglesPuttingPointAt(s.scene.view, s.drag.held, event.x, event.y)});
    s.drag.moved = true;
    DrawLiveView(s);
}

void Release(ProgramState& s)
{
    // The globe turns on by itself after a drag, as after Enter.
    if (s.drag.moved && s.rotateSetting) s.motionState = MotionState::Rotating;
    s.drag = {};
}

}  // namespace

void GlobeMouse(ProgramState& s, const MouseEvent& event)
{
    switch (event.kind) {
    case MouseEvent::Kind::Wheel:
        Wheel(s, event);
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
