#pragma once
// One map file from its line sources: every coast ring turned so that the
// land lies on its left, simplified to the coast budget and laid into the
// three coast classes, then borders and rivers, each fitted to its budget.
//
// Every map is a whole globe: its coasts are closed rings round all the
// land of the Earth. A regional map is the world map with detail: inside
// its box its own lines, beyond it the world map's lines (coasts, borders,
// states and rivers, thinned to a fraction of a pixel at magnification 3),
// joined on the box's edge (box_seam.h), so that a view beyond the box is
// the world map's view.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "mapdata/map_data.h"
#include "mapdata/map_file.h"
#include "tools/databuild/box_seam.h"
#include "tools/databuild/line_work.h"

struct MapSources {
    std::vector<Polyline> coast;  // levels 1-4, pieces as read
    // Lakes that are wide stretches of a river (level 2 rings).
    std::vector<Polyline> riverLakes;
    std::vector<Polyline> countries;
    std::vector<Polyline> states;
    std::vector<Polyline> rivers;
    std::vector<GeoLatLon> islandPlaces;  // small islands holding one of these stay
    // A regional map's lines beyond its box: the world map's classes.
    std::array<PolylineSet, kLineClassCount> world;
};

struct MapSettings {
    std::string title;
    float maxMagnification = 3;
    int16_t waterSet = 0;
    uint8_t featureLevels = 0;
    // Points of each coast class; the three share one simplification.
    int coastClassBudget = 30000;
    std::array<int, kLineClassCount> pointBudget{30000, 30000, 30000, 32000, 32000, 32000};
    double minToleranceKm = 0.5;
    double minAreaKm2 = 0;  // smaller coast rings go, unless an island holds an island place
    double maxArcKm = 400;
    // A regional map: its own lines inside the box, the world's beyond it;
    // the world's points count against the budgets first.
    std::optional<DetailBox> detail;
};

struct MapBuild {
    MapFileContents contents;
    std::array<ClassLines, kLineClassCount> classes;
    int openCoastLines = 0;  // coast lines that do not close (none in a whole globe)
};

// Land on the left: levels 1 and 3 (land inside) counter-clockwise seen from
// outside the globe, levels 2 and 4 (water inside) clockwise. Open lines are
// left as they are.
void OrientLandLeft(Polyline& ring);

MapBuild BuildMap(const MapSources& sources, const MapSettings& settings);
