#include "tools/databuild/map_build.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "tools/databuild/kept_islands.h"

namespace {

int BaseCode(LineClass c)
{
    switch (c) {
    case LineClass::CoastA:
        return 1000;
    case LineClass::CoastB:
        return 2000;
    case LineClass::CoastC:
        return 4000;
    case LineClass::Country:
        return 5000;
    case LineClass::State:
        return 6000;
    case LineClass::River:
        return 7000;
    }
    return 8000;
}

bool LandInside(int level) { return level % 2 == 1; }

struct CoastRing {
    Polyline line;
    // Thin rings (wide stretches of rivers, long islands) are simplified no
    // coarser than their mean width, 2 x area / perimeter:
    // beyond that their shores would cross and turn parts of them inside out.
    double toleranceCapKm = 1e9;
};

// The coast rings of a map file: runs of segments, each starting on the
// last point of the one before, until one ends on the run's first point.
// The classes are taken in the order the builder fills them, which a ring
// may run on across. The rings' points are numbered as sources from `first`.
std::vector<SeamLine> FileRings(const std::array<PolylineSet, kLineClassCount>& classes, int first)
{
    std::vector<SeamLine> rings;
    SeamLine ring;
    for (LineClass lc : {LineClass::CoastA, LineClass::CoastB, LineClass::CoastC}) {
        const PolylineSet& set = classes[int(lc)];
        size_t p = 0;
        for (const int16_t length : set.segmentLength) {
            for (int16_t i = 0; i < length; ++i, ++p) {
                const SeamPoint q = FromGlobePoint(set.points[p], first + int(rings.size()));
                if (i == 0 && !ring.empty() && !(ring.back().g == q.g))
                    throw std::runtime_error("a coast of the world map does not close");
                if (i > 0 || ring.empty()) ring.push_back(q);
            }
            // Rounding may leave a tiny ring with no room inside: it goes.
            if (ring.size() > 1 && ring.front().g == ring.back().g) {
                if (ring.size() >= 4) rings.push_back(ring);
                ring.clear();
            }
        }
    }
    if (!ring.empty()) throw std::runtime_error("a coast of the world map does not close");
    return rings;
}

// The coast rings at one tolerance, cut into segments and laid into the
// three coast classes in ring order, each class filled before the next.
struct CoastFit {
    std::array<ClassLines, 3> classes;
    bool fits = true;
};

// Beyond a regional map's box the world map's coasts are thinned to this
// (the world map's own came out at some 3.7 km), which frees points for
// the detail inside the box. A view beyond the box need only look as the
// world map's does at magnification 3, some 10 km a pixel: with these two
// tolerances the look test's views differ from the world map's in at most
// 0.7 % of their pixels; coasts at 5 km or lines at 3 km bring that to 1 %.
constexpr double kBeyondCoastToleranceKm = 4;
// The world map's borders, states and rivers are as fine as the sources
// give them, much finer than its pixels; beyond a box they are thinned to
// this. They lie far more densely over the land than the coasts, so they
// show a coarser tolerance sooner.
constexpr double kBeyondLineToleranceKm = 2;

CoastRing MakeCoastRing(Polyline line)
{
    double perimeterKm = 0;
    for (size_t i = 1; i < line.points.size(); ++i) perimeterKm += ArcKm(line.points[i - 1], line.points[i]);
    const double areaKm2 = IsClosed(line) ? RingAreaKm2(line.points) : 0;
    const double widthKm = perimeterKm > 0 ? 2 * areaKm2 / perimeterKm : 0;
    // Thin: longer than some 100 times its width.
    const double cap = areaKm2 > 0 && widthKm < 0.1 * std::sqrt(areaKm2) ? widthKm : 1e9;
    return {std::move(line), cap};
}

// A regional map's rings joined with the world's on its box, once, before
// any simplification: the sources' rings never cross, simplified ones
// might. Each point knows the ring it comes from, the detail rings first,
// then the world's; the points the seam lays on the edge (source -1) stay
// as they are.
struct JoinedCoasts {
    std::vector<SeamLine> rings;
    std::vector<double> toleranceCapKm;  // of each source ring
    size_t detailRings = 0;
};

JoinedCoasts JoinedRings(const std::vector<CoastRing>& rings, const MapSources& sources, const DetailBox& box)
{
    JoinedCoasts joined;
    joined.detailRings = rings.size();
    std::vector<SeamLine> detail;
    for (size_t i = 0; i < rings.size(); ++i) {
        SeamLine& line = detail.emplace_back();
        for (const GeoLatLon& p : rings[i].line.points) line.push_back(FromLatLon(p, int(i)));
        joined.toleranceCapKm.push_back(rings[i].toleranceCapKm);
    }
    const std::vector<SeamLine> world = FileRings(sources.world, int(rings.size()));
    for (const SeamLine& ring : world) {
        Polyline line;
        for (const SeamPoint& q : ring) line.points.push_back(q.at);
        joined.toleranceCapKm.push_back(MakeCoastRing(std::move(line)).toleranceCapKm);
    }
    joined.rings = BoxSeam(box).JoinRings(detail, world);
    return joined;
}

// A joined ring at one tolerance: the stretches between fixed points
// simplified, the detail's at `fineKm` and the world's at
// kBeyondCoastToleranceKm, either no coarser than the thinnest of their
// rings allows; the fixed points kept.
std::vector<GlobePoint> SimplifyJoined(const SeamLine& ring, const JoinedCoasts& joined, const MapSettings& s,
                                       double fineKm)
{
    auto tolerance = [&](int source) {
        const double km = size_t(source) < joined.detailRings ? fineKm : kBeyondCoastToleranceKm;
        return std::max(s.minToleranceKm, std::min(km, joined.toleranceCapKm[size_t(source)]));
    };
    std::vector<GlobePoint> out;
    // The points of ring[a..b] that Simplify keeps, as they were rounded.
    auto keep = [&](size_t a, size_t b, bool closed, double km) {
        std::vector<GeoLatLon> at;
        for (size_t i = a; i <= b; ++i) at.push_back(ring[i].at);
        const std::vector<GeoLatLon> kept = Simplify(at, closed, km);
        for (size_t i = a, k = 0; i <= b && k < kept.size(); ++i)
            if (ring[i].at == kept[k]) out.push_back(ring[i].g), ++k;
    };
    const auto fixed = std::find_if(ring.begin(), ring.end(), [](const SeamPoint& q) { return q.source < 0; });
    if (fixed == ring.end()) {  // a ring wholly on one side of the edge
        keep(0, ring.size() - 1, true, tolerance(ring[0].source));
        return out;
    }
    // Joined rings start on the edge, at a fixed point.
    size_t a = size_t(fixed - ring.begin());
    for (size_t i = 0; i <= a; ++i) out.push_back(ring[i].g);
    while (a + 1 < ring.size()) {
        size_t b = a + 1;
        double km = 1e9;
        while (b + 1 < ring.size() && ring[b].source >= 0) km = std::min(km, tolerance(ring[b++].source));
        out.pop_back();  // ring[a], which the stretch keeps again
        keep(a, b, false, km);
        a = b;
    }
    return out;
}

CoastFit FitCoasts(const std::vector<CoastRing>& rings, const MapSettings& s, double fineKm, const JoinedCoasts* joined)
{
    std::vector<std::vector<GlobePoint>> segments;
    auto cut = [&](std::vector<std::vector<GlobePoint>> more) {
        for (auto& segment : more) segments.push_back(std::move(segment));
    };
    if (joined) {
        for (const SeamLine& ring : joined->rings)
            cut(CutGlobeSegments(SimplifyJoined(ring, *joined, s, fineKm), s.maxArcKm));
    } else {
        for (const CoastRing& r : rings)
            cut(CutSegments(Simplify(r.line.points, IsClosed(r.line),
                                     std::max(s.minToleranceKm, std::min(fineKm, r.toleranceCapKm))),
                            s.maxArcKm));
    }
    CoastFit fit;
    size_t k = 0;
    for (auto& segment : segments) {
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
    for (ClassLines& c : fit.classes) c.toleranceKm = fineKm;
    return fit;
}

// The finest tolerance, not below the minimum, whose coasts fit.
CoastFit FitCoastsToBudget(const std::vector<CoastRing>& rings, const MapSettings& s, const JoinedCoasts* joined)
{
    CoastFit finest = FitCoasts(rings, s, s.minToleranceKm, joined);
    if (finest.fits) return finest;
    double lo = s.minToleranceKm, hi = s.minToleranceKm * 2;
    CoastFit best = FitCoasts(rings, s, hi, joined);
    while (!best.fits && hi < 1000) {
        lo = hi;
        hi *= 2;
        best = FitCoasts(rings, s, hi, joined);
    }
    for (int step = 0; step < 14; ++step) {
        double mid = (lo + hi) / 2;
        CoastFit c = FitCoasts(rings, s, mid, joined);
        if (c.fits)
            best = std::move(c), hi = mid;
        else
            lo = mid;
    }
    return best;
}

}  // namespace

void OrientLandLeft(Polyline& ring)
{
    if (!IsClosed(ring)) return;
    const bool counterClockwise = SignedRingAreaKm2(ring.points) < 0;
    if (counterClockwise != LandInside(ring.level)) std::reverse(ring.points.begin(), ring.points.end());
}

namespace {

// Every coast ring of the map, turned land-left, in the order the coast
// classes are filled: ocean coasts first, then lakes, islands in lakes and
// ponds; within a level in the order read.
std::vector<CoastRing> CoastRings(const MapSources& sources, const MapSettings& settings, MapBuild& build)
{
    std::vector<Polyline> coast =
        KeepIslandsWithPlaces(JoinPieces(sources.coast), sources.islandPlaces, settings.minAreaKm2);
    for (Polyline& ring : JoinPieces(sources.riverLakes)) {
        ring.level = 2;
        coast.push_back(std::move(ring));
    }
    std::stable_sort(coast.begin(), coast.end(),
                     [](const Polyline& a, const Polyline& b) { return std::max(a.level, 1) < std::max(b.level, 1); });
    std::vector<CoastRing> rings;
    const std::optional<BoxSeam> seam =
        settings.detail ? std::optional<BoxSeam>(BoxSeam(*settings.detail)) : std::nullopt;
    for (Polyline& line : coast) {
        if (line.points.size() < 2) continue;
        // A regional map has the world's coasts beyond its box.
        if (seam &&
            std::none_of(line.points.begin(), line.points.end(), [&](const GeoLatLon& p) { return seam->Inside(p); }))
            continue;
        if (!IsClosed(line)) ++build.openCoastLines;
        OrientLandLeft(line);
        rings.push_back(MakeCoastRing(std::move(line)));
    }
    return rings;
}

// How far apart on the box's edge a world line and the map's own may cross
// it and still be one line: the two sources' borders and rivers differ by
// about that much.
constexpr double kSeamMeetKm = 10;

// A class of lines: a regional map's own inside its box, the world map's
// beyond it, which take their share of the budgets first.
ClassLines FitLines(const std::vector<Polyline>& lines, const MapSources& sources, const MapSettings& settings,
                    LineClass lineClass)
{
    const int budget = settings.pointBudget[int(lineClass)];
    if (!settings.detail) return FitClass(lines, budget, kMaxClassEntries, settings.minToleranceKm, settings.maxArcKm);
    const BoxSeam seam(*settings.detail);
    std::vector<Polyline> inside;
    std::vector<GeoLatLon> ends;  // the inside parts' ends on the edge
    for (const Polyline& line : lines) {
        SeamLine points;
        for (const GeoLatLon& q : line.points) points.push_back(FromLatLon(q));
        for (const SeamLine& part : seam.CutLine(points, true)) {
            Polyline& piece = inside.emplace_back(Polyline{{}, line.level});
            for (const SeamPoint& q : part) piece.points.push_back(q.at);
            for (const GeoLatLon& end : {piece.points.front(), piece.points.back()})
                if (seam.OnEdge(end)) ends.push_back(end);
        }
    }
    // A world line crossing the edge goes on from where the map's own
    // crosses it, if that is near: no gap or step at the seam.
    auto meet = [&](SeamPoint& end) {
        if (!seam.OnEdge(end.at)) return;
        const GeoLatLon* nearest = nullptr;
        for (const GeoLatLon& e : ends)
            if (ArcKm(e, end.at) <= kSeamMeetKm && (!nearest || ArcKm(e, end.at) < ArcKm(*nearest, end.at)))
                nearest = &e;
        if (nearest) end = FromLatLon(*nearest);
    };
    std::vector<std::vector<GlobePoint>> beyond;
    int beyondPoints = 0;
    const PolylineSet& world = sources.world[int(lineClass)];
    size_t p = 0;
    for (const int16_t length : world.segmentLength) {
        SeamLine line;
        for (int16_t i = 0; i < length; ++i) line.push_back(FromGlobePoint(world.points[p++]));
        for (SeamLine& part : seam.CutLine(line, false)) {
            meet(part.front());
            meet(part.back());
            // The world's points that stay, as the world map has them.
            std::vector<GeoLatLon> at;
            for (const SeamPoint& q : part) at.push_back(q.at);
            const std::vector<GeoLatLon> kept = Simplify(at, false, kBeyondLineToleranceKm);
            std::vector<GlobePoint> points;
            for (size_t i = 0, k = 0; i < part.size() && k < kept.size(); ++i)
                if (part[i].at == kept[k]) points.push_back(part[i].g), ++k;
            for (auto& segment : CutGlobeSegments(points, settings.maxArcKm)) {
                beyondPoints += int(segment.size());
                beyond.push_back(std::move(segment));
            }
        }
    }
    ClassLines fit = FitClass(inside, budget - beyondPoints, kMaxClassEntries - int(beyond.size()),
                              settings.minToleranceKm, settings.maxArcKm);
    fit.pointCount += beyondPoints;
    for (auto& segment : beyond) fit.segments.push_back(std::move(segment));
    return fit;
}

}  // namespace

MapBuild BuildMap(const MapSources& sources, const MapSettings& settings)
{
    MapBuild build;
    const std::vector<CoastRing> rings = CoastRings(sources, settings, build);
    JoinedCoasts joined;
    if (settings.detail) joined = JoinedRings(rings, sources, *settings.detail);
    CoastFit coasts = FitCoastsToBudget(rings, settings, settings.detail ? &joined : nullptr);
    const LineClass coastClasses[3] = {LineClass::CoastA, LineClass::CoastB, LineClass::CoastC};
    for (int k = 0; k < 3; ++k) build.classes[int(coastClasses[k])] = std::move(coasts.classes[k]);

    std::array<std::vector<Polyline>, kLineClassCount> lines;
    lines[int(LineClass::Country)] = JoinPieces(sources.countries);
    lines[int(LineClass::State)] = JoinPieces(sources.states);
    lines[int(LineClass::River)] = JoinPieces(sources.rivers);
    for (LineClass lc : {LineClass::Country, LineClass::State, LineClass::River})
        build.classes[int(lc)] = FitLines(lines[int(lc)], sources, settings, lc);

    MapFileContents& c = build.contents;
    c.title = settings.title;
    c.maxMagnification = settings.maxMagnification;
    c.waterSet = settings.waterSet;
    c.featureLevels = settings.featureLevels;
    if (settings.detail) {
        const DetailBox& d = *settings.detail;
        c.detailBox = MapDetailBox{static_cast<float>(d.lat0), static_cast<float>(d.lat1), static_cast<float>(d.lon0),
                                   static_cast<float>(d.lon1)};
    }
    // Written in drawing order; the loader does not mind.
    for (LineClass lc : {LineClass::CoastB, LineClass::CoastA, LineClass::CoastC, LineClass::Country, LineClass::State,
                         LineClass::River}) {
        const auto& segments = build.classes[int(lc)].segments;
        // The code's place in its range counts along the class, so the
        // loader's progress number runs from 0 to 999.
        for (size_t i = 0; i < segments.size(); ++i)
            c.records.push_back({int16_t(BaseCode(lc) + int(i * 1000 / segments.size())), segments[i]});
    }
    return build;
}
