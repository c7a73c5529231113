#pragma once
// Degree labels along the central meridian and the central parallel.

#include <cstdint>
#include <string_view>

struct GlobeScene;

void DrawGridLabels(GlobeScene& s, float latSpacing, float lonSpacing, int labelSize);

// One label at a point of the spun frame, as DrawGridLabels places them:
// drawn in the numeral font with its cell's top-left corner (dx, dy)
// pixels up and left of the point's pixel, unless the point lies more than
// 50 km behind the limb. Leaves the normal world window set.
void PlaceLabel(GlobeScene& s, int16_t x, int16_t y, int16_t z, std::string_view text, float dx, float dy, int colour,
                int labelSize);
