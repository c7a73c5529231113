#include "shell/globe_mouse.h"

#include <cstdlib>

#include "screen/mouse_event.h"
#include "shell/main_loop.h"
#include "shell/place_commands.h"
#include "shell/program_state.h"
#include "shell/view_commands.h"
#include "view/grid.h"
#include "view/pointer_geometry.h"

namespace {

void Wheel(ProgramState& s, int notches)
{
    for (int i = 0; i < std::abs(notches); ++i) {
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
