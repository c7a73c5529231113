#include "tools/databuild/map_build.h"

#include <utility>

namespace {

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

MapBuild BuildMap(const MapSources& sources, const MapSettings& settings)
{
    std::array<std::vector<Polyline>, kLineClassCount> lines;
    auto put = [&](LineClass c, Polyline p) { lines[int(c)].push_back(std::move(p)); };
    for (Polyline& ring : JoinPieces(sources.coast)) {
        if (ring.level <= 1) put(LineClass::CoastA, std::move(ring));
        else if (ring.level == 2 && (!IsClosed(ring) || RingAreaKm2(ring.points) >= settings.bigLakeKm2))
            put(LineClass::CoastB, std::move(ring));
        else put(LineClass::CoastC, std::move(ring));
    }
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
        int k = int(lc);
        build.classes[k] = FitClass(lines[k], settings.pointBudget[k], kMaxClassEntries,
                                    settings.minToleranceKm, settings.maxArcKm);
        const auto& segments = build.classes[k].segments;
        // The code's place in its range counts along the class, so the
        // loader's progress number runs from 0 to 999.
        for (size_t i = 0; i < segments.size(); ++i)
            c.records.push_back({int16_t(BaseCode(lc) + int(i * 1000 / segments.size())), segments[i]});
    }
    return build;
}
