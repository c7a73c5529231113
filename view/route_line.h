#pragma once
// The great-circle route between the two places of a distance: the shorter
// arc of the circle through both, drawn where it faces the viewer, with a
// ring at each end.

#include <vector>

#include "geometry/globe_point.h"
#include "view/view_geometry.h"

class Screen;

struct GreatCircleRoute {
    float fromLat = 0, fromLon = 0;  // degrees
    float toLat = 0, toLon = 0;
    friend bool operator==(const GreatCircleRoute&, const GreatCircleRoute&) = default;
};

// Points along the arc from one end to the other, at most half a degree
// apart, both ends included. Opposite places have no one shorter arc; the
// route then runs through the pole nearer to the first of them.
std::vector<GlobePoint> RoutePoints(const GreatCircleRoute& route);

// Draws on the active page in its world window; pieces of the arc behind
// the globe and the end rings of places behind it are left out.
void DrawRoute(Screen& screen, const ViewMatrix& matrix, const GreatCircleRoute& route, int attribute);
