/*
 * Puts the user's class colours, counted from 1, into the palette.
 */
#include "shell/class_colours.h"

void ApplyClassColours(ProgramState& s)
{
    s.screen.ResetPalette();
    for (size_t k = 0; k < kColourClasses.size(); ++k)
        s.screen.SetPaletteEntry(kColourClasses[k].attribute, s.classColour[k + 1]);
}
