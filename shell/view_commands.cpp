/*
 * Turns the zoom, north-up and Coordinates commands into changes of the view held in s.scene and
 * then into a picture. The turn and zoom keys draw at once through RedrawTurnedView, while
 * MagnificationPrompt and UpdateView only leave a motionState for the main loop to act on. Keys
 * read during a drawing travel in a KeyStop and end up in lastKey. Text for the user must reach
 * the page being shown, so code that runs while another page is active makes the visible page
 * active first and restores the pair afterwards.
 */
#include "shell/view_commands.h"

#include "geometry/fixed_math.h"
#include "places/distance.h"
#include "screen/attributes.h"
#include "screen/keys.h"
#include "screen/line_editor.h"
#include "screen/number_text.h"
#include "shell/main_loop.h"
#include "shell/menu.h"
#include "shell/program_state.h"
#include "view/detailed_map.h"
#include "view/grid.h"
#include "view/key_stop.h"
#include "view/outline_view.h"
#include "view/pointer_geometry.h"
#include "view/view_aim.h"
#include "view/view_geometry.h"

namespace {

// As long as the orientation prompt, which it covers without clearing the row.
constexpr char kMaximumMessage[] = "Maximum magnification for this map file has been reached               ";
// sizeof counts the closing null, hence the minus one. The trailing blanks are part of the 71
// columns, so a reworded message has to be padded again.
static_assert(sizeof(kMaximumMessage) - 1 == 71);

// A number prompt (screen/key_services.h); true when the edited text is to
// be taken.
bool EditNumber(ProgramState& s, const char* prompt, std::string& text, const char* allowed, int cursor)
{
    return StatusPrompt(s.screen, prompt, text, allowed, cursor, kEditWidth) > kEditCancelled;
}

// The latitude and longitude prompts differ only in text and angle.
float AngleDegreesPrompt(ProgramState& s, float shown, const char* prompt)
{
    s.editText = NumberText(shown);
    if (EditNumber(s, prompt, s.editText, kSignedNumber, 0)) return NumberValue(s.editText);
    // Cancelling gives back the float itself, not its text read back, so formatting cannot shift
    // the angle.
    return shown;
}

}  // namespace

KeyStop KeyStopFor(const ProgramState& s, bool drawToEnd)
{
    KeyStop stop;
    stop.drawToEnd = drawToEnd;
    stop.keyEndsGrid = s.motionState == MotionState::Waiting;
    // A key already pending goes into the drawing with the stop; a caller that wants only new keys
    // clears lastKey first.
    stop.key = s.lastKey;
    return stop;
}

void TakeKeyStop(ProgramState& s, const KeyStop& stop)
{
    s.lastKey = stop.key;
    // Without such a key the motionState stays as it was before the drawing.
    if (stop.stepKeyRead) s.motionState = MotionState::Waiting;
}

void DrawDetailed(ProgramState& s, bool drawToEnd)
{
    KeyStop stop = KeyStopFor(s, drawToEnd);
    DrawDetailedMap(s.scene, stop);
    TakeKeyStop(s, stop);
}

void DrawOutline(ProgramState& s)
{
    // Starts from an empty stop, unlike DrawDetailed, so an earlier lastKey cannot pass for one
    // typed during this drawing.
    KeyStop stop;
    DrawOutlineView(s.scene, stop);
    s.lastKey = stop.key;
    s.motionState = stop.key.empty() ? MotionState::Waiting : MotionState::RedrawPending;
}

void RedrawTurnedView(ProgramState& s)
{
    if (s.liveDetail)
        DrawLiveView(s);
    else
        DrawOutline(s);
}

void DrawLiveView(ProgramState& s)
{
    UpdateViewCentre(s.scene);
    s.screen.ClearScreen();
    SetNormalWindow(s.scene);
    // The key that asked for this frame must go first: KeyStopFor would copy it into the stop, and
    // if it were still there at the end it would count as newly typed and request another redraw.
    s.lastKey.clear();
    DrawDetailed(s, true);
    // Printed before the exchange, so the distance appears together with its map.
    if (s.scene.route) ShowSeparation(s.screen, s.distancePlaces);
    ChoosePages(s.screen, s.scene.pages, PageChoice::Exchange);
    // A key typed while the map was drawn is carried out next, as after
    // an outline view, so a held arrow key keeps the globe turning.
    s.motionState = s.lastKey.empty() ? MotionState::Waiting : MotionState::RedrawPending;
}

void ToggleLiveDetail(ProgramState& s)
{
    Screen& screen = s.screen;
    s.liveDetail = !s.liveDetail;
    // The views drawn next print in the colour they find.
    const int foreground = screen.TextForeground();
    screen.SetPages(s.scene.pages.visible, s.scene.pages.visible);
    StatusLine(screen);
    screen.SetTextColor(kWhiteAttr);
    screen.PrintText("Detail while turning ");
    screen.SetTextColor(kYellowAttr);
    screen.PrintText(s.liveDetail ? "ON" : "OFF");
    screen.SetTextColor(foreground);
    screen.SetPages(s.scene.pages.active, s.scene.pages.visible);
}

void NorthUp(ProgramState& s)
{
    AimView(s.scene, ViewAim{NorthUpAngles(s.scene.view)});
    RedrawTurnedView(s);
}

bool RefuseZoomIn(ProgramState& s)
{
    Screen& screen = s.screen;
    // The limit is tested before the step: with a maximum of 3, ZoomIn still multiplies 2.9 to
    // 3.19, and a view at 3 or more is refused.
    if (s.scene.view.magnification < s.store.map.maxMagnification) return false;
    screen.Beep(2000, 1);
    screen.SetPages(s.scene.pages.visible, s.scene.pages.visible);
    screen.Locate(kMenuRow, 1);
    screen.PrintText(kMaximumMessage);
    screen.SetPages(s.scene.pages.active, s.scene.pages.visible);
    // Drops keys typed ahead, so a held key does not queue up a row of tones.
    FlushKeys(screen);
    return true;
}

void ZoomIn(ProgramState& s)
{
    if (RefuseZoomIn(s)) return;
    s.scene.view.magnification *= 1.1f;
    Rescale(s.scene);
    RedrawTurnedView(s);
}

void ZoomOut(ProgramState& s)
{
    // Not the inverse of the step in ZoomIn: from 1, one step in and one out give 1.1 and then
    // 0.99.
    s.scene.view.magnification *= 0.9f;
    Rescale(s.scene);
    RedrawTurnedView(s);
}

void MagnificationPrompt(ProgramState& s)
{
    Screen& screen = s.screen;
    s.magnificationText = NumberText(s.scene.view.magnification);
    screen.SetPages(s.scene.pages.visible, s.scene.pages.visible);
    screen.ResetWorldWindow();
    if (EditNumber(s, "Enter Magnification Level:", s.magnificationText, kDigitsAndPoint, 1))
        s.scene.view.magnification = NumberValue(s.magnificationText);
    screen.SetPages(s.scene.pages.active, s.scene.pages.visible);
    Rescale(s.scene);
    AimView(s.scene, AimOf(s.scene.view));
    // The next pass draws the detail without waiting, even after Esc.
    RequestDetailedRedraw(s);
    s.motionState = MotionState::MagnificationEntered;
}

void LatitudePrompt(ProgramState& s)
{
    // Also runs after a cancelled prompt, then with the latitude the view already has. Only the
    // menu is redrawn here; the map waits for UpdateView.
    FaceLatitude(s.scene.view,
                 AngleDegreesPrompt(s, CentreFacing(s.scene.view).lat, "Enter LAT value between -90 & 90 deg:"));
    StatusLine(s.screen);
    DrawMenu(s);
}

void LongitudePrompt(ProgramState& s)
{
    FaceLongitude(s.scene.view,
                  AngleDegreesPrompt(s, CentreFacing(s.scene.view).lon, "Enter LON value between -180 & 180 deg:"));
    StatusLine(s.screen);
    DrawMenu(s);
}

void MagnificationFactorPrompt(ProgramState& s)
{
    Screen& screen = s.screen;
    s.magnificationText = NumberText(s.scene.view.magnification);
    const std::string prompt = "Enter Magnification Factor (Max=" + NumberText(s.store.map.maxMagnification) + " ):";
    if (EditNumber(s, prompt.c_str(), s.magnificationText, kUnsignedNumber, 1))
        s.scene.view.magnification = NumberValue(s.magnificationText);
    // Done whether or not a number was taken, since the prompt may have changed the magnification.
    Rescale(s.scene);
    screen.ResetWorldWindow();
    StatusLine(screen);
    DrawMenu(s);
}

void UpdateView(ProgramState& s)
{
    Screen& screen = s.screen;
    SetNormalWindow(s.scene);
    screen.SetTextColor(kRedAttr);
    StatusLine(screen);
    screen.PrintText(" ... just a moment");
    // Only requests the map; the main loop draws it after this returns, with the aim set below.
    s.motionState = MotionState::RedrawPending;
    // The typed point is the centre only without a twist, as when a
    // place is found.
    if (s.scene.gridAuto) AutoGridSpacing(s.scene);
    // Starts from the aim the prompts left in the view, so only the twist is replaced.
    ViewAim aim = AimOf(s.scene.view);
    aim.angles.twistAngle = 0;
    AimView(s.scene, aim);
}
