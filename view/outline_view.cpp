// The quick redraw while the globe is turned: no map lines, only what lets the
// user see the orientation (background, grid, labels, centre and zoom).

#include "view/outline_view.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "screen/display.h"
#include "screen/key_services.h"
#include "view/detailed_map.h"
#include "view/globe_scene.h"
#include "view/grid.h"
#include "view/grid_labels.h"
#include "view/view_aim.h"

// Redraws the turning globe and its status texts. DrawOutlineView first has UpdateViewCentre
// refresh the matrix, centre and visible region, then draws background, grid and labels, prints
// the values formatted by FixedField, and exchanges the pages last, once the picture is complete.
std::string FixedField(float value, int width)
{
    double rounded = std::nearbyint(static_cast<double>(value) * 10) / 10;
    // A value such as -0.04 rounds to negative zero, which compares equal to 0 and is replaced by
    // the positive one.
    if (rounded == 0) rounded = 0;  // no "-0.0"
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.1f", rounded);
    std::string text = digits;
    // A number too wide for its field is printed whole behind a "%" mark.
    if (static_cast<int>(text.size()) > width) return "%" + text;
    // The width test above keeps this subtraction from going below zero; 30 in a field of 6 gets
    // two leading spaces.
    return std::string(static_cast<size_t>(width) - text.size(), ' ') + text;
}

std::string LatitudeStatus(float lat) { return "LAT = " + FixedField(lat, 6); }
std::string LongitudeStatus(float lon) { return "LON = " + FixedField(lon, 6); }
std::string MagnificationStatus(float mag) { return "MAG = " + FixedField(mag, 5) + "x"; }

std::string OrientationPrompt()
{
    return std::string("use: { ") + "\x18\x20\x19\x20\x1b\x20\x1a" +
           " TAB + - } for orientation or press RETURN to show detail";
}

void UpdateViewCentre(GlobeScene& s) { AimView(s, ViewAim{AnglesOf(s.view)}); }

void DrawOutlineView(GlobeScene& s, KeyStop& stop)
{
    Screen::DrawingScope drawing(s.screen);
    Screen& screen = s.screen;
    UpdateViewCentre(s);

    screen.ClearScreen();
    DrawGlobeBackground(s);
    DrawGridLines(s, s.lonSpacing, kGridAttr, stop);
    DrawGridLabels(s, s.latSpacing, s.lonSpacing, s.view.labelSize);

    screen.Locate(2, 65);
    screen.PrintText(LatitudeStatus(s.view.centreLat));
    screen.Locate(3, 65);
    screen.PrintText(LongitudeStatus(s.view.centreLon));
    screen.Locate(4, 65);
    screen.PrintText(MagnificationStatus(s.view.magnification));
    screen.Locate(kMenuRow, 1);
    screen.PrintText(OrientationPrompt());

    ChoosePages(screen, s.pages, PageChoice::Exchange);
}
