#pragma once
// The features drawn by the detailed drawing: mountain and city marks.

struct GlobeScene;

void DrawMountainMarks(GlobeScene& s);
void DrawCityMarks(GlobeScene& s);
