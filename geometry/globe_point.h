#pragma once
// Points on the globe and in the view, in whole kilometres.

#include <cstdint>

inline constexpr int kEarthRadiusKm = 6378;

// x towards latitude 0 / longitude 0, y towards longitude 90 E, z north.
struct GlobePoint {
    int16_t x = 0;
    int16_t y = 0;
    int16_t z = 0;
    friend bool operator==(const GlobePoint&, const GlobePoint&) = default;
};

// depth grows towards the viewer; screenX, screenY are world-window km, y up.
struct ViewPoint {
    int16_t depth = 0;
    int16_t screenX = 0;
    int16_t screenY = 0;
    friend bool operator==(const ViewPoint&, const ViewPoint&) = default;
};
