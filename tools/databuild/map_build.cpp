#include "tools/databuild/map_build.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "tools/databuild/kept_islands.h"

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

bool LandInside(int level) { return level % 2 == 1; }

struct CoastRing {
    Polyline line;
    std::vector<bool> coarse;  // per point: outside the detail box
    // Thin rings (wide stretches of rivers, long islands) are simplified no
    // coarser than their mean width, 2 x area / perimeter:
    // beyond that their shores would cross and turn parts of them inside out.
    double toleranceCapKm = 1e9;
};

// The coast rings at one tolerance, cut into segments and laid into the
// three coast classes in ring order, each class filled before the next.
struct CoastFit {
    std::array<ClassLines, 3> classes;
    bool fits = true;
};

CoastFit FitCoasts(const std::vector<CoastRing>& rings, const MapSettings& s, double fineKm)
{
    CoastFit fit;
    const double coarseKm = std::max(fineKm, s.outsideToleranceKm);
    size_t k = 0;
    for (const CoastRing& r : rings) {
        auto points = SimplifyZoned(r.line.points, IsClosed(r.line), r.coarse,
                                    std::max(s.minToleranceKm, std::min(fineKm, r.toleranceCapKm)),
                                    std::max(s.minToleranceKm, std::min(coarseKm, r.toleranceCapKm)));
        for (auto& segment : CutSegments(points, s.maxArcKm)) {
            const int n = int(segment.size());
            while (k < 3 && (fit.classes[k].pointCount + n > s.coastClassBudget ||
                             int(fit.classes[k].segments.size()) >= kMaxClassEntries))
                ++k;
            if (k == 3) {
                fit.fits = false;
                return fit;
            }
            fit.classes[k].pointCount += n;
            fit.classes[k].segments.push_back(std::move(segment));
        }
    }
    for (ClassLines& c : fit.classes) c.toleranceKm = fineKm;
    return fit;
}

// The finest tolerance, not below the minimum, whose coasts fit.
CoastFit FitCoastsToBudget(const std::vector<CoastRing>& rings, const MapSettings& s)
{
    CoastFit finest = FitCoasts(rings, s, s.minToleranceKm);
    if (finest.fits) return finest;
    double lo = s.minToleranceKm, hi = s.minToleranceKm * 2;
    CoastFit best = FitCoasts(rings, s, hi);
    while (!best.fits && hi < 1000) {
        lo = hi;
        hi *= 2;
        best = FitCoasts(rings, s, hi);
    }
    for (int step = 0; step < 14; ++step) {
        double mid = (lo + hi) / 2;
        CoastFit c = FitCoasts(rings, s, mid);
        if (c.fits) best = std::move(c), hi = mid;
        else lo = mid;
    }
    return best;
}

}  // namespace

bool DetailBox::Holds(const GeoLatLon& p, double marginDeg) const
{
    if (p.lat < lat0 - marginDeg || p.lat > lat1 + marginDeg) return false;
    double lon = NormalizeLon(p.lon - (lon0 - marginDeg));  // east of the west edge, (-180, 180]
    if (lon < 0) lon += 360;
    return lon <= lon1 - lon0 + 2 * marginDeg;
}

void OrientLandLeft(Polyline& ring)
{
    if (!IsClosed(ring)) return;
    const bool counterClockwise = SignedRingAreaKm2(ring.points) < 0;
    if (counterClockwise != LandInside(ring.level)) std::reverse(ring.points.begin(), ring.points.end());
}

namespace {

// A regional map leaves out the small rings wholly outside its detail
// (with their margin): they would not show at the globe view there.
// Islands holding an indexed place stay wherever they are.
bool DroppedOutsideDetail(const Polyline& line, const std::vector<bool>& coarse, const MapSources& sources,
                          const MapSettings& settings)
{
    if (!settings.detail || !IsClosed(line)) return false;
    const bool wholly = std::all_of(coarse.begin(), coarse.end(), [](bool c) { return c; });
    return wholly && RingAreaKm2(line.points) < settings.outsideMinAreaKm2 &&
           !IsIslandWithPlace(line, sources.islandPlaces);
}

CoastRing MakeCoastRing(Polyline line, std::vector<bool> coarse)
{
    double perimeterKm = 0;
    for (size_t i = 1; i < line.points.size(); ++i) perimeterKm += ArcKm(line.points[i - 1], line.points[i]);
    const double areaKm2 = IsClosed(line) ? RingAreaKm2(line.points) : 0;
    const double widthKm = perimeterKm > 0 ? 2 * areaKm2 / perimeterKm : 0;
    // Thin: longer than some 100 times its width.
    const double cap = areaKm2 > 0 && widthKm < 0.1 * std::sqrt(areaKm2) ? widthKm : 1e9;
    return {std::move(line), std::move(coarse), cap};
}

// Every coast ring of the map, turned land-left, in the order the coast
// classes are filled: ocean coasts first, then lakes, islands in lakes and
// ponds; within a level in the order read.
std::vector<CoastRing> CoastRings(const MapSources& sources, const MapSettings& settings, MapBuild& build)
{
    std::vector<Polyline> coast = KeepIslandsWithPlaces(JoinPieces(sources.coast), sources.islandPlaces,
                                                        settings.minAreaKm2);
    for (Polyline& ring : JoinPieces(sources.riverLakes)) {
        ring.level = 2;
        coast.push_back(std::move(ring));
    }
    std::stable_sort(coast.begin(), coast.end(), [](const Polyline& a, const Polyline& b) {
        return std::max(a.level, 1) < std::max(b.level, 1);
    });
    std::vector<CoastRing> rings;
    for (Polyline& line : coast) {
        if (line.points.size() < 2) continue;
        if (!IsClosed(line)) ++build.openCoastLines;
        OrientLandLeft(line);
        std::vector<bool> coarse(line.points.size(), false);
        if (settings.detail)
            for (size_t i = 0; i < line.points.size(); ++i)
                coarse[i] = !settings.detail->Holds(line.points[i], settings.detailMarginDeg);
        if (DroppedOutsideDetail(line, coarse, sources, settings)) continue;
        rings.push_back(MakeCoastRing(std::move(line), std::move(coarse)));
    }
    return rings;
}

}  // namespace

MapBuild BuildMap(const MapSources& sources, const MapSettings& settings)
{
    MapBuild build;
    const std::vector<CoastRing> rings = CoastRings(sources, settings, build);
    CoastFit coasts = FitCoastsToBudget(rings, settings);
    const LineClass coastClasses[3] = {LineClass::CoastA, LineClass::CoastB, LineClass::CoastC};
    for (int k = 0; k < 3; ++k) build.classes[int(coastClasses[k])] = std::move(coasts.classes[k]);

    std::array<std::vector<Polyline>, kLineClassCount> lines;
    lines[int(LineClass::Country)] = JoinPieces(sources.countries);
    lines[int(LineClass::State)] = JoinPieces(sources.states);
    lines[int(LineClass::River)] = JoinPieces(sources.rivers);
    for (LineClass lc : {LineClass::Country, LineClass::State, LineClass::River}) {
        int k = int(lc);
        build.classes[k] = FitClass(lines[k], settings.pointBudget[k], kMaxClassEntries, settings.minToleranceKm,
                                    settings.maxArcKm);
    }

    MapFileContents& c = build.contents;
    c.title = settings.title;
    c.maxMagnification = settings.maxMagnification;
    c.waterSet = settings.waterSet;
    c.featureLevels = settings.featureLevels;
    // Written in drawing order; the loader does not mind.
    for (LineClass lc : {LineClass::CoastB, LineClass::CoastA, LineClass::CoastC, LineClass::Country,
                         LineClass::State, LineClass::River}) {
        const auto& segments = build.classes[int(lc)].segments;
        // The code's place in its range counts along the class, so the
        // loader's progress number runs from 0 to 999.
        for (size_t i = 0; i < segments.size(); ++i)
            c.records.push_back({int16_t(BaseCode(lc) + int(i * 1000 / segments.size())), segments[i]});
    }
    return build;
}
