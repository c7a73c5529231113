#pragma once
// Random dots behind the globe, fixed on the screen.

struct GlobeScene;

// form 0 plots 501 dots directly; any other form rebuilds the star table.
void GenerateStars(GlobeScene& s, int form, float halfWidth, float halfHeight);
void DrawStars(GlobeScene& s);
