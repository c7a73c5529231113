/*
 * Carries out the menu commands that change the globe's look, asking on the status line and
 * writing the answers into the scene or the program state. Number questions share one prompt and
 * on/off questions another, and each command checks its own range and keeps the old value when the
 * answer falls outside it. Commands that stay in the menu draw it again and return false. Those
 * that leave it return true, most after setting motionState so that the main loop knows what to do
 * next.
 */
#include "shell/settings_commands.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "screen/attributes.h"
#include "screen/keys.h"
#include "screen/line_editor.h"
#include "screen/number_text.h"
#include "settings/settings_text.h"
#include "shell/class_colours.h"
#include "shell/main_loop.h"
#include "shell/menu.h"
#include "shell/program_state.h"
#include "shell/view_commands.h"
#include "view/class_attributes.h"
#include "view/grid.h"
#include "view/star_field.h"
#include "view/view_geometry.h"

namespace {

constexpr int kEditorColours = 63;  // the editor cycles through 0..62

// A number prompt on a cleared status line; returns the typed value, or 0
// when the edit was cancelled (its text is then empty).
float NumberPrompt(ProgramState& s, float current, const char* prompt)
{
    // The edit text carries the current value into the prompt and the typed text out of it.
    s.editText = NumberText(current);
    StatusPrompt(s.screen, prompt, s.editText, kUnsignedNumber, 1, kEditWidth);
    return NumberValue(s.editText);
}

// Shows a switch on the status line and flips it with Up and Down until
// Enter or Esc, which both keep the state shown. Returns that key.
std::string SwitchPrompt(ProgramState& s, const char* label, const char* onWord, const char* offWord, bool& value)
{
    Screen& screen = s.screen;
    StatusLine(screen);
    for (;;) {
        // Each pass prints over the same place. The callers pad their two words to equal length,
        // so a flip leaves no stray letter behind.
        screen.Locate(kMenuRow, 1);
        screen.SetTextColor(kWhiteAttr);
        screen.PrintText(label);
        screen.SetTextColor(kYellowAttr);
        screen.PrintText(value ? onWord : offWord);
        const std::string key = WaitKeyCode(screen).key;
        if (key == KeyUp || key == KeyDown) value = !value;
        if (key == KeyEnter || key == KeyEsc) return key;
    }
}

void JustAMoment(ProgramState& s, const char* text)
{
    StatusLine(s.screen);
    s.screen.PrintText(text);
}

}  // namespace

bool ToggleGridStatus(ProgramState& s)
{
    s.scene.gridOn = !s.scene.gridOn;
    // Switching the grid off also returns its spacing to automatic; switching it on leaves that
    // choice alone.
    if (!s.scene.gridOn) s.scene.gridAuto = true;
    DrawMenu(s);
    return false;
}

bool ToggleGridLabels(ProgramState& s)
{
    s.scene.gridLabelsOn = !s.scene.gridLabelsOn;
    DrawMenu(s);
    return false;
}

bool ToggleGridDefine(ProgramState& s)
{
    s.scene.gridAuto = !s.scene.gridAuto;
    DrawMenu(s);
    return false;
}

bool GridSpacingPrompts(ProgramState& s)
{
    const float lat = NumberPrompt(s, s.scene.latSpacing, "Enter Latitude Line Spacing Interval:");
    // A value out of range keeps the old spacing: 180 is refused, 179 accepted.
    if (lat >= kMinGridSpacingDeg && lat < 180) s.scene.latSpacing = lat;
    const float lon = NumberPrompt(s, s.scene.lonSpacing, "Enter Longitude Line Spacing Interval:");
    if (std::fabs(lon) >= kMinGridSpacingDeg) s.scene.lonSpacing = lon;
    // Visiting these prompts selects user-defined spacing even if both answers were refused.
    s.scene.gridAuto = false;
    DrawMenu(s);
    return false;
}

bool UpdateGrid(ProgramState& s)
{
    Screen& screen = s.screen;
    JustAMoment(s, " ... just a moment");
    const bool fits = RebuildGrid(s.scene);
    // Set before the result is looked at, so a redraw is pending even when the grid did not fit
    // and the menu stays open.
    s.motionState = MotionState::RedrawPending;
    // With the grid off it does not matter whether it would have fitted.
    if (!s.scene.gridOn || fits) return true;
    s.scene.gridOn = false;
    screen.Beep(2000, 1);
    screen.Locate(kMenuRow, 1);
    screen.PrintText("Not Enough Memory for Grid; ... Increase the Seperation Interval");
    WaitKeyCode(screen);
    DrawMenu(s);
    return false;
}

int NextEditorColour(int colour, bool up, bool down)
{
    if (up) return (colour + 1) % kEditorColours;
    // Adding the count before taking 1 off keeps the remainder from going negative: 0 down gives
    // 62 % 63 = 62, and 62 up gives 63 % 63 = 0.
    if (down) return (colour + kEditorColours - 1) % kEditorColours;
    return colour;
}

bool EditClassColour(ProgramState& s, int item)
{
    Screen& screen = s.screen;
    // Items run from 1 to 8. The class table starts at 0 and needs the subtraction, while
    // s.classColour is indexed by the item itself.
    const ColourClass& colourClass = kColourClasses[item - 1];
    StatusLine(screen);
    screen.SetTextColor(kWhiteAttr);
    screen.PrintText("Use \x18\x19 arrow keys to change color for: ");
    // The name appears in the colour being edited (white for the background).
    screen.SetTextColor(colourClass.attribute == kBackgroundAttr ? kWhiteAttr : colourClass.attribute);
    screen.PrintText(colourClass.name);
    int current = s.classColour[item];
    std::string key;
    do {
        const InputEvent input = WaitInput(screen);
        key = input.key;
        // The wheel runs through the colours as Up and Down do, a notch a step.
        const int notches = input.mouse && input.mouse->kind == MouseEvent::Kind::Wheel ? input.mouse->notches : 0;
        // Stepping one notch at a time reuses the wrap of the keys: three notches up from 61 pass
        // 62 and 0 and end at 1.
        for (int i = 0; i < std::abs(notches); ++i) current = NextEditorColour(current, notches > 0, notches < 0);
        current = NextEditorColour(current, key == KeyUp, key == KeyDown);
        // Applied on each pass, so the user sees the colour while choosing. The choice is stored
        // only on Enter; Esc applies the stored colour again.
        SetClassColour(s, colourClass.attribute, current);
    } while (key != KeyEnter && key != KeyEsc);
    if (key == KeyEsc) {
        SetClassColour(s, colourClass.attribute, s.classColour[item]);
    } else {
        s.classColour[item] = current;
    }
    DrawMenu(s);
    return false;
}

bool RotateCommand(ProgramState& s)
{
    // The returned key is ignored, so Esc and Enter act alike here.
    SwitchPrompt(s, "Rotation is ", "ON ", "OFF", s.rotateSetting);
    if (!s.rotateSetting) {
        s.motionState = MotionState::Waiting;
        DrawMenu(s);
        s.menuItem = 1;
        return false;
    }
    s.motionState = MotionState::Rotating;
    const float increment = NumberPrompt(s, s.rotateIncrement, "Enter Rotaion Update Increment (degrees):");
    // A cancelled prompt gives 0, which fails this test and keeps the old increment, as 360 does.
    if (increment > 0 && increment < 360) s.rotateIncrement = increment;
    s.screen.SetTextColor(kRedAttr);
    JustAMoment(s, " . . . just a moment");
    return true;
}

bool StarsCommand(ProgramState& s)
{
    SwitchPrompt(s, "Display Stars: ", "YES", "NO ", s.scene.starsOn);
    if (s.scene.starsOn) {
        // Generated anew for the view's present half-width and half-height, even if the stars were
        // already on.
        GenerateStars(s.scene, 1, s.scene.view.halfWidth, s.scene.view.halfHeight);
    } else {
        s.scene.stars.clear();
    }
    JustAMoment(s, " . . . just a moment");
    s.motionState = MotionState::RedrawPending;
    return true;
}

bool ScaleCommand(ProgramState& s)
{
    const std::string key = SwitchPrompt(s, "Display Scale: ", "YES", "NO ", s.scene.scaleOn);
    // The distance scale and the grid are never shown together.
    if (s.scene.scaleOn) s.scene.gridOn = false;
    // Esc stays in the menu and asks for no redraw; Enter leaves it with one pending.
    if (key == KeyEsc) {
        DrawMenu(s);
        return false;
    }
    JustAMoment(s, " . . . just a moment");
    s.motionState = MotionState::RedrawPending;
    return true;
}

bool AspectCommand(ProgramState& s)
{
    const float aspect =
        NumberPrompt(s, s.scene.view.aspect, "Adjust the Screen Aspect Ratio (enter value between 0.5 & 2.0):");
    // Written as a negated range so that a NaN, which fails every comparison, is refused too. A
    // cancelled prompt gives 0 and also ends here with the tone.
    if (!(aspect >= 0.5f && aspect <= 2.0f)) {
        s.screen.Beep(2000, 1);
        DrawMenu(s);
        return false;
    }
    s.scene.view.aspect = aspect;
    // A new aspect starts from a fixed magnification. Rescale must follow both assignments, and
    // the stars come after it because they are generated from the view's half sizes.
    s.scene.view.magnification = 0.9f;
    Rescale(s.scene);
    GenerateStars(s.scene, 1, s.scene.view.halfWidth, s.scene.view.halfHeight);
    s.screen.SetPages(s.scene.pages.active, s.scene.pages.visible);
    DrawOutline(s);
    return true;
}
