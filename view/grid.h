#pragma once
// The dotted latitude/longitude grid.

#include <string>

struct GlobeScene;

// Spacing from the band of s.view.magnification (or of the given one).
void AutoGridSpacing(GlobeScene& s);
void AutoGridSpacing(GlobeScene& s, float magnification);
void BuildGridArrays(GlobeScene& s);  // lastCircle -1 when it does not fit
void BuildMeridianTable(GlobeScene& s);
// Test value of meridian entry i against the meridian windows: 180 - m for
// a western meridian m, m itself for an eastern one.
float MeridianTestValue(const GlobeScene& s, int entry, float lonSpacing);
void DrawGridLines(GlobeScene& s, float lonSpacing, int attribute, std::string& keySlot);
