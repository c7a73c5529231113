/*
 * Loads the user's class colours into the screen's palette, all together or one at a time.
 */
#include "shell/class_colours.h"

#include "view/night_side.h"

void ApplyClassColours(ProgramState& s)
{
    s.screen.ResetPalette();
    for (size_t k = 0; k < kColourClasses.size(); ++k)
        s.screen.SetPaletteEntry(kColourClasses[k].attribute, s.classColour[k + 1]);
}

void SetClassColour(ProgramState& s, int attribute, int colour)
{
    s.screen.SetPaletteEntry(attribute, colour);
    // Set again because they may depend on the colour just changed.
    if (s.scene.nightColoursShown) SetNightColours(s.screen, true);
}
