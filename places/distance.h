#pragma once
// The great-circle distance between the two places of the distance
// command, and the three ways of choosing each of them.

struct ProgramState;

struct Separation {
    float angleDeg = 0;
    float km = 0;
};

// All in single precision. Points closer than about 0.08 degrees give 0;
// exactly opposite points give 180 degrees.
Separation GreatCircleDistance(float lat1, float lon1, float lat2, float lon2);

// How place s.distancePlaceNumber is chosen.
enum class PlaceSource { Index = 1, Name = 2, Coordinates = 3 };

// Chooses the place into s.workLat / s.workLon and a name, stores them in
// the place, and shows the distance on the title row when both places
// have names.
void ChoosePlaceFor(ProgramState& s, PlaceSource source);

// " Seperation Between " place 1 " & " place 2 " is" km "km" on row 1.
void ShowSeparation(ProgramState& s);
