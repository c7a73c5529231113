#pragma once
// Fixed attributes of the drawn classes; their colours come from the palette,
// so recolouring a class never redraws.

#include "screen/attributes.h"
#include "screen/display_colours.h"

inline constexpr int kWaterAttr = 1;
inline constexpr int kLandAttr = 6;
inline constexpr int kCoastAttr = 9;
inline constexpr int kRiverAttr = 2;
inline constexpr int kCountryAttr = 5;
inline constexpr int kStateAttr = 10;
inline constexpr int kGridAttr = 8;
inline constexpr int kBackgroundAttr = 0;
// Land on the night side (its colour follows the land's), an attribute no
// text or menu band uses, and the route of a distance (yellow).
inline constexpr int kNightLandAttr = 13;
// Water on the night side. All sixteen attributes have a use, so it shares
// the menu band's tint (the band XORs its attribute into the cleared rows):
// while the night side is shown the band wears the night water's colour,
// its text still light on dark, and otherwise its own light red.
inline constexpr int kNightWaterAttr = 12;
inline constexpr int kBandTintAttr = kNightWaterAttr;
inline constexpr int kBandTintColour = kLightRedColour;
inline constexpr int kRouteAttr = kYellowAttr;
