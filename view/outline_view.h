#pragma once
// The fast redraw while the user turns and zooms: background, grid, labels,
// status text and the orientation prompt; ends by exchanging the pages.

#include <string>

struct GlobeScene;
struct KeyStop;

// A key read during the grid ends it and is left in `stop`.
void DrawOutlineView(GlobeScene& s, KeyStop& stop);

// The view rebuilt from its angles, the centre the point they put in the
// middle, as every turned view needs it before it is drawn.
void UpdateViewCentre(GlobeScene& s);

// The status texts: a label, a space and the value rounded to one decimal,
// right-aligned in its field ("LAT =   30.0", "MAG =   1.0x").
std::string FixedField(float value, int width);
std::string LatitudeStatus(float lat);
std::string LongitudeStatus(float lon);
std::string MagnificationStatus(float mag);
// "use: { " arrows " TAB + - } ...", 71 code page 437 characters.
std::string OrientationPrompt();
