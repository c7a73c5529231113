#pragma once
// Fixed attributes of the drawn classes; their colours come from the palette,
// so recolouring a class never redraws.

inline constexpr int kWaterAttr = 1;
inline constexpr int kLandAttr = 6;
inline constexpr int kCoastAttr = 9;
inline constexpr int kRiverAttr = 2;
inline constexpr int kCountryAttr = 5;
inline constexpr int kStateAttr = 10;
inline constexpr int kGridAttr = 8;
inline constexpr int kBackgroundAttr = 0;
// Land on the night side (its colour follows the land's), an attribute no
// text or menu band uses, and the route of a distance (yellow).
inline constexpr int kNightLandAttr = 13;
inline constexpr int kRouteAttr = 14;
