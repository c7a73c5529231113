/*
 * Changes the switch before the redraw and writes the message after it, so the text goes on top of
 * the finished picture.
 */
#include "shell/night_side_switch.h"

#include "screen/attributes.h"
#include "screen/display.h"
#include "screen/key_services.h"
#include "shell/main_loop.h"
#include "shell/program_state.h"

void SwitchNightSide(ProgramState& s)
{
    s.scene.nightSideOn = !s.scene.nightSideOn;
    DetailedRedraw(s);
    // On the page just shown, in the style of the other switches.
    Screen& screen = s.screen;
    // Both arguments name the visible page while the message is written, so it appears at once;
    // the last call selects the active page again.
    screen.SetPages(s.scene.pages.visible, s.scene.pages.visible);
    StatusLine(screen);
    screen.Locate(kMenuRow, 1);
    screen.SetTextColor(kWhiteAttr);
    screen.PrintText("Night side is ");
    screen.SetTextColor(kYellowAttr);
    screen.PrintText(s.scene.nightSideOn ? "ON" : "OFF");
    screen.SetPages(s.scene.pages.active, s.scene.pages.visible);
}
