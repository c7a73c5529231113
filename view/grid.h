#pragma once
// The dotted latitude/longitude grid.

struct GlobeScene;
struct KeyStop;

// Spacing from the band of s.view.magnification (or of the given one).
void AutoGridSpacing(GlobeScene& s);
void AutoGridSpacing(GlobeScene& s, float magnification);
void BuildGridArrays(GlobeScene& s);  // lastCircle -1 when it does not fit
void BuildMeridianTable(GlobeScene& s);
// The spacing chosen again when it is automatic, the circles and the
// meridians built anew; false when the circles do not fit.
bool RebuildGrid(GlobeScene& s);
// Test value of meridian entry i against the meridian windows: 180 - m for
// a western meridian m, m itself for an eastern one.
float MeridianTestValue(const GlobeScene& s, int entry, float lonSpacing);
void DrawGridLines(GlobeScene& s, float lonSpacing, int attribute, KeyStop& stop);
