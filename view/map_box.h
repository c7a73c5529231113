#pragma once
// The latitude and longitude box a map's lines lie in, and the view that
// shows it whole: where a map chosen from the list is seen when the view
// looks elsewhere.

#include "mapdata/map_data.h"

struct MapBox {
    bool empty = true;
    float latMin = 0, latMax = 0;    // degrees
    float lonWest = 0, lonEast = 0;  // degrees; east of lonWest up to lonEast, across 180 if need be
};

// The box a regional map names in its header; for a map without one, the
// smallest box round its borders and rivers (its coasts when it has none),
// its longitudes to the degree: they leave out the widest gap between the
// map's longitudes.
MapBox FindMapBox(const MapData& map);

bool BoxHolds(const MapBox& box, float lat, float lon);

struct BoxView {
    float lat = 0, lon = 0;  // the centre, degrees
    float magnification = 1;
};

// The box's middle at the centre, north up, and the magnification that
// shows all of it on a picture `aspect` times as wide as high, with a
// margin; the whole globe when the box reaches beyond a hemisphere.
BoxView ViewShowingBox(const MapBox& box, float aspect);
