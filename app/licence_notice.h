#pragma once
// What both programs print under their version: the licences that travel
// with the binaries. The font's licence asks for its attribution wherever
// the program goes, and the glyphs are built into every binary.

#include <string_view>

inline constexpr std::string_view kLicenceNotice =
    "Free software under the MIT licence.\n"
    "Screen font: Px_IBM_EGA8 from the Ultimate Oldschool PC Font Pack by VileR,\n"
    "licensed CC BY-SA 4.0 (https://creativecommons.org/licenses/by-sa/4.0/),\n"
    "rasterised into 8 x 14 character cells.\n"
    "Map data: their sources and licences are in LICENSE.md among the data files.\n";
