#pragma once
// The night side of the globe: where the Sun is below the horizon, land and
// water take their night attributes, so the terminator shows as the edge
// between the day and the night colours. Every other attribute (lines,
// marks, the grid) is left as drawn, so it stays readable on both sides.

#include <array>
#include <cstdint>

#include "view/solar_position.h"
#include "view/view_geometry.h"

class Screen;

// The attribute each attribute takes at night; one mapped to itself stays.
using NightAttributes = std::array<uint8_t, 16>;

// Rewrites the active page, whose world window has the globe's centre at
// its origin, for the Sun in `sun` seen through `matrix`.
void DrawNightSide(Screen& screen, const ViewMatrix& matrix, SunDirection sun, const NightAttributes& night);

// The colours of the night attributes: with the night side shown, the
// land's and the water's one step darker (DarkerColour); without it, the
// band tint's own colour on the attribute night water shares.
void SetNightColours(Screen& screen, bool nightShown);

// The display colour (two bits each of red, green and blue) with every
// channel one step darker; a colour that would go black becomes dark grey,
// so that the night never hides what it darkens.
int DarkerColour(int colour);
