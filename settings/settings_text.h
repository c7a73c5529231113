#pragma once
// The values kept in KESTRAN.CFG and their text form: seven lines ending
// in CR LF, the map file name alone on the first, then numbers each
// written as the program prints them (sign or space, digits, one space).
// An eighth line keeps the mark and name switches; it is written only
// when one of them is off, so a file of the defaults stays the seven lines
// every version writes, and a version that reads seven lines ignores it.

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The closest grid lines a user may ask for, in degrees, for either
// spacing: a grid this fine still draws in a few milliseconds (circles and
// meridians grow with the inverse of the spacing, the circles' points with
// its square), where 0.1 degree would take most of a frame.
inline constexpr float kMinGridSpacingDeg = 0.5f;

struct Settings {
    std::string mapFileName = "world50a.ks1";
    bool rotateSetting = false;
    float rotateIncrement = 1;  // degrees
    bool scaleOn = false, gridOn = true, gridAuto = true, gridLabelsOn = false;
    float latSpacing = 40, lonSpacing = 40;  // degrees
    bool starsOn = false;
    float magnification = 0.83333f;
    float spinAngle = 1.570796f;    // radians: centre longitude -90
    float twistAngle = 0.1745329f;  // radians: 10 degrees
    float tiltAngle = -0.5235988f;  // radians: centre latitude 30
    // Water, land, coast lines, rivers, countries, states, grid, background.
    std::array<int, 8> classColour = {1, 20, 25, 3, 5, 10, 8, 0};
    bool mountainsOn = true, citiesOn = true, namesOn = true;
    bool operator==(const Settings&) const = default;
};

std::string SettingsText(const Settings& settings);

// Reads what it can: a value that is missing, unreadable or not a finite
// number keeps its default; a value outside its range is set as near to
// it as the range allows, and the name of the value ("latitude spacing")
// goes to `adjusted`. Never reads past the end of `text`.
Settings ParseSettingsText(std::string_view text, std::vector<std::string>* adjusted = nullptr);

// The centre longitude a spin angle stands for: -spin in degrees brought
// into -180..180 (NormalizeLongitude) and rounded to two decimals.
float CentreLonFromSpin(float spinAngle);
