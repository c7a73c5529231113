#pragma once
// One map file from its line sources: the coast levels sorted into the
// three coast classes, borders and rivers, each fitted to its budget.

#include <array>
#include <string>
#include <vector>

#include "mapdata/map_data.h"
#include "mapdata/map_file.h"
#include "tools/databuild/line_work.h"

struct MapSources {
    std::vector<Polyline> coast;       // levels 1-4, pieces as read
    // Lakes that are wide stretches of a river: long, narrow rings that can
    // cross a whole view, so they never go into CoastB, whose rings bound
    // the land fill.
    std::vector<Polyline> riverLakes;
    std::vector<Polyline> countries;
    std::vector<Polyline> states;
    std::vector<Polyline> rivers;
    std::vector<LatLon> islandPlaces;  // small islands holding one of these stay
};

struct MapSettings {
    std::string title;
    float maxMagnification = 3;
    int16_t waterSet = 0;
    uint8_t featureLevels = 0;
    double bigLakeKm2 = 5000;  // level-2 rings at least this large are CoastB
    std::array<int, kLineClassCount> pointBudget{30000, 30000, 30000, 32000, 32000, 32000};
    double minToleranceKm = 0.5;
    double minAreaKm2 = 0;  // smaller coast rings go, unless an island holds an island place
    double maxArcKm = 400;
};

struct MapBuild {
    MapFileContents contents;
    std::array<ClassLines, kLineClassCount> classes;
};

// A regional map's coasts are cut open at its box; this ring just inside
// the box (a level-1 coast) closes them again, so that the land and water
// fills stay inside the region instead of running out through the cuts.
Polyline RegionFrame(double lon0, double lon1, double lat0, double lat1);

MapBuild BuildMap(const MapSources& sources, const MapSettings& settings);
