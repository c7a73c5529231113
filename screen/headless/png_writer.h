#pragma once
// Pictures of the display as indexed-colour PNG files.

#include <string>

#include "screen/display.h"

// Writes 640 x 350 attributes with a 16-entry PNG palette holding the RGB
// of `palette`'s display colours. False when the file cannot be written.
bool WritePng(const std::string& path, const Screen::Surface& pixels, const Screen::Palette& palette);

// The visible page through the palette in force.
bool WriteScreenPng(const std::string& path, const Screen& screen);
