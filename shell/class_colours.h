#pragma once
// The eight drawn classes whose colours the user chooses. Each class has a
// fixed attribute; its colour reaches the screen only through the palette,
// so recolouring never redraws.

#include <array>
#include <string_view>

#include "shell/program_state.h"

struct ColourClass {
    std::string_view name;  // as the colour editor names it
    int attribute = 0;
};

// Index k - 1 for classColour k, in the order of the Color menu.
inline constexpr std::array<ColourClass, 8> kColourClasses = {{
    {"Water", kWaterAttr},
    {"Land", kLandAttr},
    {"Coast Lines", kCoastAttr},
    {"Rivers", kRiverAttr},
    {"Countries", kCountryAttr},
    {"States", kStateAttr},
    {"LAT/LON Grid", kGridAttr},
    {"Background", kBackgroundAttr},
}};

// Resets the palette, then gives each class attribute its chosen colour.
void ApplyClassColours(ProgramState& s);

// One class's colour, and with the water's and the land's their night
// colours at once.
void SetClassColour(ProgramState& s, int attribute, int colour);
