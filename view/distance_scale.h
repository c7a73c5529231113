#pragma once
// Dotted axes, ticks, labels and range rings around the view centre.

struct GlobeScene;

// The round step that divides the window height into about 4 to 11 parts.
struct ScaleSteps {
    double stepKm = 0;  // d: 1, 2 or 5 times a power of ten
    float reachKm = 0;  // R: the largest multiple of d not above halfHeight
    int steps = 0;      // n: steps from -R to R (even); n / 2 rings
};
ScaleSteps ChooseScaleSteps(float halfHeightKm);

void DrawScale(GlobeScene& s);
