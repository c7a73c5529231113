#pragma once
// The great-circle distance between the two places of the distance
// command, and the title row that shows it.

#include <array>
#include <string>

class Screen;

struct DistancePlace {
    std::string name;
    float lat = 0;
    float lon = 0;
};

using DistancePlaces = std::array<DistancePlace, 2>;

struct Separation {
    float angleDeg = 0;
    float km = 0;
};

// All in single precision. Points closer than about 0.08 degrees give 0;
// exactly opposite points give 180 degrees.
Separation GreatCircleDistance(float lat1, float lon1, float lat2, float lon2);

// How a distance place is chosen.
enum class PlaceSource { Index = 1, Name = 2, Coordinates = 3 };

// " Seperation Between " place 1 " & " place 2 " is" km "km" on row 1.
void ShowSeparation(Screen& screen, const DistancePlaces& places);
