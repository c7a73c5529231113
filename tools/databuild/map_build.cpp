/*
 * Sorts joined source lines into the line classes, fits each class to its point and segment
 * budgets, and writes the segments as numbered records. Coasts are joined before small rings are
 * dropped, because a ring still in pieces has no area to judge. RegionFrame stands apart: it only
 * makes a ring that can be used as a further coast line.
 */
#include "tools/databuild/map_build.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "tools/databuild/kept_islands.h"

namespace {

// Bases must lie at least 1000 apart, as a record adds 0 to 999 to its base.
int BaseCode(LineClass c)
{
    switch (c) {
    case LineClass::CoastA: return 1000;
    case LineClass::CoastB: return 2000;
    case LineClass::CoastC: return 4000;
    case LineClass::Country: return 5000;
    case LineClass::State: return 6000;
    case LineClass::River: return 7000;
    }
    return 8000;
}

}  // namespace

// Expects lon0 < lon1 and lat0 < lat1. Longitudes 10 to 20 become 10.05 to 19.95, and that side
// gets 9.9 / 0.25, rounded up to 40 steps.
Polyline RegionFrame(double lon0, double lon1, double lat0, double lat1)
{
    const double inset = 0.05, step = 0.25;
    lon0 += inset, lon1 -= inset, lat0 += inset, lat1 -= inset;
    Polyline frame{{}, 1};
    // Corner to corner along parallels and meridians, in short steps so
    // that the chords stay close to the box.
    auto edge = [&](LatLon a, LatLon b) {
        int n = int(std::ceil(std::max(std::fabs(b.lat - a.lat), std::fabs(b.lon - a.lon)) / step));
        for (int i = 0; i < n; ++i) frame.points.push_back({a.lat + (b.lat - a.lat) * i / n, a.lon + (b.lon - a.lon) * i / n});
    };
    // Each edge leaves out its end point, which the next edge supplies as its start. The last edge
    // has none after it, so the first point is added again to close the ring.
    edge({lat0, lon0}, {lat0, lon1});
    edge({lat0, lon1}, {lat1, lon1});
    edge({lat1, lon1}, {lat1, lon0});
    edge({lat1, lon0}, {lat0, lon0});
    frame.points.push_back(frame.points.front());
    return frame;
}

MapBuild BuildMap(const MapSources& sources, const MapSettings& settings)
{
    std::array<std::vector<Polyline>, kLineClassCount> lines;
    auto put = [&](LineClass c, Polyline p) { lines[int(c)].push_back(std::move(p)); };
    for (Polyline& ring : KeepIslandsWithPlaces(JoinPieces(sources.coast), sources.islandPlaces, settings.minAreaKm2)) {
        // Level 0, a line without a level in its header, is treated as level 1. A level-2 line
        // that is not closed goes to CoastB whatever its size, and smaller lakes and deeper levels
        // go to CoastC.
        if (ring.level <= 1) put(LineClass::CoastA, std::move(ring));
        else if (ring.level == 2 && (!IsClosed(ring) || RingAreaKm2(ring.points) >= settings.bigLakeKm2))
            put(LineClass::CoastB, std::move(ring));
        else put(LineClass::CoastC, std::move(ring));
    }
    // These skip the smallest-area limit applied to the coasts.
    for (Polyline& ring : JoinPieces(sources.riverLakes)) put(LineClass::CoastC, std::move(ring));
    lines[int(LineClass::Country)] = JoinPieces(sources.countries);
    lines[int(LineClass::State)] = JoinPieces(sources.states);
    lines[int(LineClass::River)] = JoinPieces(sources.rivers);

    MapBuild build;
    MapFileContents& c = build.contents;
    c.title = settings.title;
    c.maxMagnification = settings.maxMagnification;
    c.waterSet = settings.waterSet;
    c.featureLevels = settings.featureLevels;
    // Written in drawing order; the loader does not mind.
    for (LineClass lc : {LineClass::CoastB, LineClass::CoastA, LineClass::CoastC, LineClass::Country,
                         LineClass::State, LineClass::River}) {
        // The class's own value picks its lines, budget and result; the order of the loop decides
        // only the order of the records.
        int k = int(lc);
        build.classes[k] = FitClass(lines[k], settings.pointBudget[k], kMaxClassEntries,
                                    settings.minToleranceKm, settings.maxArcKm);
        // With 3 segments the offsets are 0, 333 and 666; with more than 1000, neighbours share a
        // code.
        const auto& segments = build.classes[k].segments;
        // The code's place in its range counts along the class, so the
        // loader's progress number runs from 0 to 999.
        for (size_t i = 0; i < segments.size(); ++i)
            c.records.push_back({int16_t(BaseCode(lc) + int(i * 1000 / segments.size())), segments[i]});
    }
    return build;
}
