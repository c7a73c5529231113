// The data builder run on small made-up regions: joining the binned coast
// pieces, fitting a class to its budget, sorting coast levels into classes,
// water runs, name transliteration and the place files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "mapdata/map_file.h"
#include "mapdata/mark_files.h"
#include "mapdata/water_file.h"
#include "places/name_code_file.h"
#include "places/name_table.h"
#include "places/place_index.h"
#include "tools/databuild/admin_polygons.h"
#include "tools/databuild/cp437.h"
#include "tools/databuild/kept_islands.h"
#include "tools/databuild/land_record.h"
#include "tools/databuild/letter_fold.h"
#include "tools/databuild/line_work.h"
#include "tools/databuild/map_build.h"
#include "tools/databuild/places_build.h"
#include "tools/databuild/water_runs.h"

namespace {

std::vector<GeoLatLon> Circle(GeoLatLon centre, double radiusDeg, int n)
{
    std::vector<GeoLatLon> out;
    for (int i = 0; i <= n; ++i) {
        double a = 2 * kPi * (i % n) / n;
        out.push_back({centre.lat + radiusDeg * std::sin(a), centre.lon + radiusDeg * std::cos(a)});
    }
    return out;
}

double ArcOf(const std::vector<GlobePoint>& segment)
{
    double arc = 0;
    for (size_t i = 1; i < segment.size(); ++i)
        arc += ArcKm(GlobePointLatLon(segment[i - 1]), GlobePointLatLon(segment[i]));
    return arc;
}

// A ring of four corners as GMT dumps it: cut into pieces at bin edges,
// one of them running the other way.
const char kCoastText[] =
    "> Shore Bin # 1, Level 1\n"
    "10 10\n20 10\n20 20\n"
    "> Shore Bin # 2, Level 1\n"
    "10 20\n10 10\n"
    "> Shore Bin # 2, Level 1\n"
    "10 20\n15 22\n20 20\n"
    "> Shore Bin # 3, Level 1\n"
    "178 60\n180 61\n"
    "> Shore Bin # 4, Level 1\n"
    "-180 61\n-178 62\n";

}  // namespace

TEST(DataBuilder, JoinsPiecesCutAtBinEdgesIntoRingsAndAcrossTheDateLine)
{
    std::istringstream in(kCoastText);
    auto pieces = ReadMultiSegment(in);
    ASSERT_EQ(pieces.size(), 5u);
    EXPECT_EQ(pieces[0].level, 1);
    auto joined = JoinPieces(pieces);
    ASSERT_EQ(joined.size(), 2u);
    EXPECT_TRUE(IsClosed(joined[0]));
    EXPECT_EQ(joined[0].points.size(), 6u);  // 5 corners, the first repeated
    EXPECT_FALSE(IsClosed(joined[1]));
    EXPECT_EQ(joined[1].points.size(), 3u);  // 180 and -180 are one point
}

TEST(DataBuilder, FitsAClassToItsBudgetInShortConnectedSegments)
{
    Polyline ring{Circle({40, 10}, 8, 4000), 1};
    Polyline line{{{0, 0}, {0, 30}}, 0};  // one step of 3300 km
    for (int budget : {60, 400, 3000}) {
        SCOPED_TRACE(budget);
        ClassLines fitted = FitClass({ring, line}, budget, 32767, 0.001, 400);
        EXPECT_LE(fitted.pointCount, budget);
        EXPECT_GT(fitted.pointCount, budget / 2);
        size_t total = 0;
        for (size_t s = 0; s < fitted.segments.size(); ++s) {
            const auto& seg = fitted.segments[s];
            total += seg.size();
            ASSERT_GE(seg.size(), 2u);
            EXPECT_LE(ArcOf(seg), 400.5);
        }
        EXPECT_EQ(total, size_t(fitted.pointCount));
        // The ring comes back closed: its last segment ends where its first began.
        GlobePoint start = fitted.segments.front().front();
        bool closed = false;
        for (const auto& seg : fitted.segments) closed = closed || seg.back() == start;
        EXPECT_TRUE(closed);
    }
}

namespace {

// Counter-clockwise seen from outside: the signed area is negative.
bool CounterClockwise(const std::vector<GlobePoint>& ring)
{
    std::vector<GeoLatLon> points;
    for (const GlobePoint& g : ring) points.push_back(GlobePointLatLon(g));
    return SignedRingAreaKm2(points) < 0;
}

}  // namespace

TEST(DataBuilder, SignedAreaTellsTheTurnOfARingWhateverItsSize)
{
    std::vector<GeoLatLon> square{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}};  // east first: counter-clockwise
    EXPECT_LT(SignedRingAreaKm2(square), 0);
    EXPECT_NEAR(RingAreaKm2(square), 1.23e6, 0.02e6);
    std::reverse(square.begin(), square.end());
    EXPECT_GT(SignedRingAreaKm2(square), 0);
    // A ring round the north pole going east is counter-clockwise round the
    // polar cap, its smaller side.
    std::vector<GeoLatLon> cap;
    for (int lon = -180; lon <= 180; lon += 10) cap.push_back({80, double(lon)});
    EXPECT_LT(SignedRingAreaKm2(cap), 0);
    EXPECT_NEAR(RingAreaKm2(cap), 2 * kPi * kEarthRadius * kEarthRadius * (1 - std::sin(80 * kPi / 180)), 2e4);
}

TEST(DataBuilder, TurnsEveryCoastLandLeftAndLaysTheCoastsIntoTheThreeClasses)
{
    MapSources sources;
    auto reversed = [](std::vector<GeoLatLon> v) {
        std::reverse(v.begin(), v.end());
        return v;
    };
    // Circle() runs counter-clockwise; half the rings are given the other way.
    sources.coast = {{reversed(Circle({0, 0}, 5, 200)), 1},   // land in the ocean
                     {Circle({1, 1}, 2, 200), 2},             // a lake
                     {reversed(Circle({1, 1}, 0.3, 50)), 3},  // an island in the lake
                     {Circle({1, 1}, 0.1, 20), 4}};           // a pond on the island
    sources.riverLakes = {{{{-1, -4}, {-1, 4}, {-0.6, 4}, {-0.6, -4}, {-1, -4}}, 0}};
    sources.countries = {{{{-4, 0}, {4, 0}}, 0}};
    sources.rivers = {{{{-3, -1}, {-2, -1}, {-1, -2}}, 0}};
    MapSettings settings;
    settings.title = "Test island";
    settings.waterSet = 15;
    settings.featureLevels = 2;
    settings.maxMagnification = 40;
    settings.coastClassBudget = 150;  // the coasts fill more than one class
    settings.minToleranceKm = 0.001;
    MapBuild build = BuildMap(sources, settings);
    EXPECT_EQ(build.openCoastLines, 0);
    auto map = ParseMapFile(WriteMapFile(build.contents));
    ASSERT_TRUE(map.has_value());
    EXPECT_EQ(map->header.waterSet, 15);
    EXPECT_EQ(map->header.featureLevels[0], 2);
    // Every ring again, whichever classes its segments went to: land
    // counter-clockwise, water clockwise.
    std::vector<GlobePoint> all;
    for (LineClass c : {LineClass::CoastA, LineClass::CoastB, LineClass::CoastC}) {
        const PolylineSet& set = map->classes[int(c)];
        EXPECT_GT(set.segmentCount, 0);
        EXPECT_LE(int(set.points.size()), 150);
        size_t p = 0;
        for (int16_t length : set.segmentLength) {
            for (int i = 0; i < length; ++i)
                if (i > 0 || all.empty() || !(all.back() == set.points[p])) all.push_back(set.points[p + size_t(i)]);
            p += size_t(length);
        }
    }
    struct Ring {
        GeoLatLon centre;
        double radiusKm;
        bool land;
    };
    int found = 0;
    for (const Ring& r :
         {Ring{{0, 0}, 556, true}, Ring{{1, 1}, 222, false}, Ring{{1, 1}, 33, true}, Ring{{1, 1}, 11, false}}) {
        std::vector<GlobePoint> ring;
        for (const GlobePoint& g : all)
            if (std::fabs(ArcKm(GlobePointLatLon(g), r.centre) - r.radiusKm) < 2) ring.push_back(g);
        ASSERT_GE(ring.size(), 5u) << r.radiusKm;
        ring.push_back(ring.front());
        EXPECT_EQ(CounterClockwise(ring), r.land) << r.radiusKm;
        ++found;
    }
    EXPECT_EQ(found, 4);
    EXPECT_GT(map->classes[int(LineClass::Country)].segmentCount, 0);
    EXPECT_EQ(map->classes[int(LineClass::State)].segmentCount, 0);
    EXPECT_EQ(map->classes[int(LineClass::River)].segmentCount, 1);
    for (const MapRecord& r : build.contents.records) EXPECT_TRUE(ClassOfCode(r.code).has_value()) << r.code;
}

TEST(DataBuilder, SmallIslandsStayWhenTheyHoldAPlace)
{
    auto ring = [](GeoLatLon centre, double radiusDeg, int level) {
        return Polyline{Circle(centre, radiusDeg, 8), level};
    };
    std::vector<Polyline> rings = {
        ring({4.17, 73.51}, 0.01, 1),    // an atoll's island with its capital
        ring({4.30, 73.40}, 0.01, 1),    // an empty one nearby
        ring({-8.52, 179.99}, 0.01, 1),  // across the date line, its town just off the coarse ring
        ring({10.0, 10.0}, 0.01, 2),     // a small lake, though a town is on its shore
        ring({20.0, 20.0}, 2.0, 1),      // large enough anyway
    };
    const std::vector<GeoLatLon> places = {{4.17, 73.51}, {-8.52, -179.995}, {10.0, 10.0}};
    std::vector<Polyline> kept = KeepIslandsWithPlaces(rings, places, 100);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_NEAR(kept[0].points[0].lon, 73.52, 0.01);
    EXPECT_NEAR(std::fabs(kept[1].points[0].lon), 180, 0.1);
    EXPECT_EQ(kept[2].points.size(), rings[4].points.size());
    EXPECT_EQ(KeepIslandsWithPlaces(rings, {}, 0).size(), rings.size());  // no limit: every ring stays
}

TEST(DataBuilder, ARegionalMapIsTheWorldMapBeyondItsBox)
{
    // The world map: a coarse round continent and a border across it. The
    // regional map's box holds the continent's eastern half, where its own
    // coast is fine and its own border runs 5 km north of the world's.
    MapSources sources;
    auto segmentsOf = [](PolylineSet& set, const std::vector<std::vector<GlobePoint>>& segments) {
        for (const auto& segment : segments) {
            set.segmentLength.push_back(int16_t(segment.size()));
            set.points.insert(set.points.end(), segment.begin(), segment.end());
            ++set.segmentCount;
        }
    };
    segmentsOf(sources.world[int(LineClass::CoastA)], CutSegments(Circle({0, 0}, 10, 24), 400));  // land on the left
    segmentsOf(sources.world[int(LineClass::Country)], CutSegments({{0, -15}, {0, 15}}, 400));
    sources.coast = {{Circle({0, 0}, 10, 4000), 1}, {Circle({0, -40}, 0.5, 40), 1}};
    sources.countries = {{{{0.05, -15}, {0.05, 15}}, 0}};
    MapSettings settings;
    settings.title = "Box";
    settings.minToleranceKm = 0.01;
    settings.detail = DetailBox{0, 20, -20, 20};
    MapBuild build = BuildMap(sources, settings);

    std::set<std::tuple<int16_t, int16_t, int16_t>> worldPoints;
    for (const PolylineSet& set : sources.world)
        for (const GlobePoint& g : set.points) worldPoints.insert({g.x, g.y, g.z});
    const BoxSeam seam(*settings.detail);
    std::vector<GlobePoint> coast;
    int inside = 0;
    for (LineClass c : {LineClass::CoastA, LineClass::CoastB, LineClass::CoastC})
        for (const auto& segment : build.classes[int(c)].segments) {
            EXPECT_TRUE(coast.empty() || coast.back() == segment.front());  // one ring, in order
            coast.insert(coast.end(), segment.begin() + (coast.empty() ? 0 : 1), segment.end());
        }
    for (const GlobePoint& g : coast) {
        const GeoLatLon p = GlobePointLatLon(g);
        EXPECT_LT(ArcKm(p, {0, 0}), 1200);  // the island far beyond the box is the world's: none
        if (seam.Inside(p) && std::fabs(p.lon) > 1e-6)
            ++inside;
        else
            EXPECT_TRUE(worldPoints.count({g.x, g.y, g.z}) || std::fabs(p.lon) < 0.01) << p.lat << " " << p.lon;
    }
    EXPECT_GT(inside, 400);
    ASSERT_GT(coast.size(), 3u);
    EXPECT_EQ(coast.front(), coast.back());
    EXPECT_TRUE(CounterClockwise(coast));
    // The border: the world's west of the edge, the map's own east of it,
    // the two meeting where the map's own crosses the edge.
    int west = 0, east = 0, meeting = 0;
    for (const auto& segment : build.classes[int(LineClass::Country)].segments)
        for (const GlobePoint& g : segment) {
            const GeoLatLon p = GlobePointLatLon(g);
            if (std::fabs(p.lon) < 1e-6) {
                EXPECT_NEAR(p.lat, 0.05, 0.01);
                ++meeting;
                continue;
            }
            (p.lon < 0 ? west : east)++;
            EXPECT_NEAR(p.lat, p.lon < 0 ? 0 : 0.05, 0.01);
        }
    EXPECT_GT(west, 0);
    EXPECT_GT(east, 0);
    EXPECT_EQ(meeting, 2);  // the end of each
}

TEST(DataBuilder, BeyondItsBoxTheWorldCoastsAreThinned)
{
    // The world map gives an island far beyond the box point by point, some
    // 1.4 km apart; the regional map keeps a few of those points, no others.
    MapSources sources;
    std::set<std::tuple<int16_t, int16_t, int16_t>> worldPoints;
    PolylineSet& world = sources.world[int(LineClass::CoastA)];
    for (const auto& segment : CutSegments(Circle({0, -40}, 2, 1000), 400)) {
        world.segmentLength.push_back(int16_t(segment.size()));
        world.points.insert(world.points.end(), segment.begin(), segment.end());
        ++world.segmentCount;
        for (const GlobePoint& g : segment) worldPoints.insert({g.x, g.y, g.z});
    }
    sources.coast = {{Circle({0, 10}, 5, 400), 1}};
    MapSettings settings;
    settings.title = "Box";
    settings.minToleranceKm = 0.01;
    settings.detail = DetailBox{0, 20, -20, 20};
    const MapBuild build = BuildMap(sources, settings);
    int beyond = 0;
    for (const auto& segment : build.classes[int(LineClass::CoastA)].segments)
        for (const GlobePoint& g : segment) {
            if (GlobePointLatLon(g).lon > -30) continue;  // the map's own island
            EXPECT_TRUE(worldPoints.count({g.x, g.y, g.z}));
            ++beyond;
        }
    EXPECT_GE(beyond, 8);
    EXPECT_LE(beyond, 60);
}

TEST(DataBuilder, TheBoxSeamClosesWhatOnlyOneSideHasAlongTheEdge)
{
    // The box is east of the meridian 0; each shape straddles that edge.
    const BoxSeam seam(DetailBox{0, 20, -20, 20});
    auto line = [](const std::vector<GeoLatLon>& points) {
        SeamLine out;
        for (const GeoLatLon& p : points) out.push_back(FromLatLon(p));
        return out;
    };
    auto reversed = [](std::vector<GeoLatLon> v) {
        std::reverse(v.begin(), v.end());
        return v;
    };
    const std::vector<GeoLatLon> island = Circle({0, 0}, 2, 64), lake = reversed(Circle({10, 0}, 1, 64));
    struct Case {
        const char* what;
        std::vector<SeamLine> detail, world;
        bool land;   // land inside the ring that comes out
        double lon;  // every point at or to this side of the edge (+1 inside, -1 beyond)
        double areaKm2;
    };
    const double half = RingAreaKm2(island) / 2, halfLake = RingAreaKm2(lake) / 2;
    const Case cases[] = {
        {"an island only the map has", {line(island)}, {}, true, 1, half},
        {"an island only the world has", {}, {line(island)}, true, -1, half},
        {"a lake only the map has, in land both have",
         {line(Circle({10, 0}, 8, 256)), line(lake)},
         {line(Circle({10, 0}, 8, 24))},
         false,
         1,
         halfLake},
        {"an island both have", {line(island)}, {line(Circle({0, 0}, 2, 12))}, true, 0, 2 * half},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SeamLine> rings = seam.JoinRings(c.detail, c.world);
        ASSERT_EQ(rings.size(), c.land ? 1u : 2u);
        // The land round the lake is the other ring, the larger one.
        auto area = [](const SeamLine& ring) {
            std::vector<GeoLatLon> points;
            for (const SeamPoint& q : ring) points.push_back(q.at);
            return RingAreaKm2(points);
        };
        if (!c.land && area(rings[0]) > area(rings[1])) std::swap(rings[0], rings[1]);
        std::vector<GeoLatLon> points;
        for (const SeamPoint& q : rings[0]) {
            points.push_back(q.at);
            if (c.lon != 0) {
                EXPECT_GE(q.at.lon * c.lon, -1e-9);
            }
        }
        EXPECT_EQ(rings[0].front().g, rings[0].back().g);
        EXPECT_EQ(SignedRingAreaKm2(points) < 0, c.land);
        EXPECT_NEAR(RingAreaKm2(points), c.areaKm2, 0.05 * c.areaKm2);
    }
    // Coasts of one map that cross each other on the edge cannot be joined.
    EXPECT_THROW(seam.JoinRings({line(island), line(Circle({0, 0.5}, 2, 64))}, {}), std::runtime_error);
    // An open line: its part inside, and the two beyond, end on the edge.
    const SeamLine across = line({{0, -5}, {0, 5}, {0, 25}, {0, 30}});
    ASSERT_EQ(seam.CutLine(across, true).size(), 1u);
    EXPECT_NEAR(seam.CutLine(across, true)[0].front().at.lon, 0, 1e-9);
    EXPECT_NEAR(seam.CutLine(across, true)[0].back().at.lon, 20, 1e-9);
    EXPECT_EQ(seam.CutLine(across, false).size(), 2u);
}

TEST(DataBuilder, WaterRunsStayOffTheCoastAndWrapAtTheDateLine)
{
    std::vector<bool> row(21601, true);
    for (int i = 6000; i < 9000; ++i) row[i] = false;    // a continent
    for (int i = 12000; i < 12004; ++i) row[i] = false;  // an islet
    for (int i = 12004; i < 12010; ++i) row[i] = true;
    for (int i = 12010; i < 12100; ++i) row[i] = false;  // a strait too narrow to keep
    auto runs = RowRuns(row, 5);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].startMinutes, -10800);  // goes on across the date line
    EXPECT_EQ(runs[0].endMinutes, 5999 - 5 - 10800);
    EXPECT_EQ(runs[1].startMinutes, 9000 + 5 - 10800);
    EXPECT_EQ(runs[1].endMinutes, 11999 - 5 - 10800);
    EXPECT_EQ(runs[2].endMinutes, 10800);

    // A river along the row: water on the row itself, but land a margin
    // north of it, so a seed there would land on the bank.
    std::vector<bool> north = row;
    for (int i = 1000; i < 3000; ++i) north[i] = false;
    auto river = RowRuns(WaterInAllMasks({row, north, row}), 5);
    ASSERT_EQ(river.size(), 4u);
    EXPECT_EQ(river[0].endMinutes, 999 - 5 - 10800);
    EXPECT_EQ(river[1].startMinutes, 3000 + 5 - 10800);

    EXPECT_EQ(RowRuns(std::vector<bool>(21601, false), 5).size(), 0u);
    auto open = RowRuns(std::vector<bool>(21601, true), 5);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].startMinutes, -10800);
    EXPECT_EQ(open[0].endMinutes, 10800);
}

// The land of a mask row survives the record: stretches at both ends of
// the row, a one-minute islet and a long one (more than one byte a
// number); a record cut short or with a stretch past 180 E is refused.
TEST(DataBuilder, LandRecordKeepsEveryStretchOfTheMask)
{
    std::vector<bool> water(21601, true);
    for (int i : {0, 1, 500, 21600}) water[size_t(i)] = false;
    for (int i = 3000; i < 9000; ++i) water[size_t(i)] = false;
    const LandRows rows = {LandStretches(water), {}, LandStretches(std::vector<bool>(21601, false))};
    ASSERT_EQ(rows[0].size(), 4u);
    EXPECT_EQ(rows[0][0].first, 0);
    EXPECT_EQ(rows[0][0].last, 1);
    EXPECT_EQ(rows[0][2].first, 3000);
    EXPECT_EQ(rows[0][2].last, 8999);
    const std::vector<uint8_t> bytes = WriteLandRecord(rows);
    const auto back = ReadLandRecord(bytes);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->size(), 3u);
    for (size_t k = 0; k < rows.size(); ++k) {
        ASSERT_EQ((*back)[k].size(), rows[k].size());
        for (size_t i = 0; i < rows[k].size(); ++i) {
            EXPECT_EQ((*back)[k][i].first, rows[k][i].first);
            EXPECT_EQ((*back)[k][i].last, rows[k][i].last);
        }
    }
    EXPECT_FALSE(ReadLandRecord(std::span(bytes).first(bytes.size() - 1)).has_value());
    const std::vector<uint8_t> past = WriteLandRecord({{{21000, 21601}}});
    EXPECT_FALSE(ReadLandRecord(past).has_value());
}

TEST(DataBuilder, KeepsTheLongestRunsAndNeverMergesAcrossLand)
{
    // 20 runs of varying length with land between them.
    std::vector<WaterRun> runs;
    std::vector<bool> water(21601, false);
    int at = -10000;
    for (int k = 0; k < 20; ++k) {
        int length = 50 + (k * 37) % 200;
        runs.push_back({int16_t(at), int16_t(at + length)});
        for (int m = at; m <= at + length; ++m) water[size_t(m + 10800)] = true;
        at += length + 10 + (k * 53) % 100;
    }
    auto kept = LimitRuns(runs, 14);
    ASSERT_EQ(kept.size(), 14u);
    EXPECT_EQ(LandMinutesInRuns(kept, water), 0);
    for (size_t k = 1; k < kept.size(); ++k) EXPECT_LT(kept[k - 1].endMinutes, kept[k].startMinutes);
    // Every kept run is one of the originals, and none dropped is longer.
    int shortestKept = 1 << 30, longestDropped = 0;
    for (const WaterRun& original : runs) {
        bool isKept = false;
        for (const WaterRun& r : kept)
            isKept = isKept || (r.startMinutes == original.startMinutes && r.endMinutes == original.endMinutes);
        int length = original.endMinutes - original.startMinutes;
        if (isKept)
            shortestKept = std::min(shortestKept, length);
        else
            longestDropped = std::max(longestDropped, length);
    }
    EXPECT_GE(shortestKept, longestDropped);
    EXPECT_EQ(LimitRuns(std::vector<WaterRun>(runs.begin(), runs.begin() + 3), 14).size(), 3u);
    // A run over land is counted.
    EXPECT_EQ(LandMinutesInRuns({{int16_t(runs[0].startMinutes), int16_t(runs[1].endMinutes)}}, water),
              runs[1].startMinutes - runs[0].endMinutes - 1);
}

TEST(DataBuilder, NamesBecomeCodePage437WithEveryLetterKept)
{
    struct Case {
        const char* utf8;
        const char* cp437;
    };
    // clang-format off
    const Case cases[] = {
        {"Z\xC3\xBCrich", "Z\x81rich"},
        {"S\xC3\xA3o Paulo", "Sao Paulo"},
        {"\xC5\x81\xC3\xB3" "d\xC5\xBA", "L\xA2" "dz"},
        {"Malm\xC3\xB6", "Malm\x94"},
        {"Stra\xC3\x9F" "e", "Stra\xE1" "e"},
        {"Ha\xCC\x81", "H\xA0"},  // a combining accent joins its letter
        {"\xC4\x90\xC3\xA0 N\xE1\xBA\xB5ng", "D\x85 Nang"},
        {"Timi\xC8\x99oara", "Timisoara"},
        {"\xE1\xB8\xA8" "am\xC4\x81h", "Hamah"},                  // H with cedilla, a with macron
        {"Al \xE1\xB8\xA8udaydah", "Al Hudaydah"},
        {"Rishon Le\xE1\xBA\x94iyyon", "Rishon LeZiyyon"},      // Z with line below
        {"\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0", "Moskva"},  // another script, with its context
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(ToCp437(c.utf8), c.cp437) << c.utf8;
        EXPECT_EQ(LostLetters(c.utf8), "") << c.utf8;
    }
    // clang-format off
    EXPECT_EQ(LostLetters("\xCA\x98" "a"), "\xCA\x98");  // a click letter has no Latin form
    EXPECT_EQ(PlainInitial(ToCp437("\xC3\x8E" "le-de-France")), "Ile-de-France");
    EXPECT_EQ(PlainInitial(ToCp437("\xC3\x96rebro")), "Orebro");
    EXPECT_EQ(PlainInitial("'Ajlun"), "Ajlun");
    EXPECT_EQ(PlainLetters(ToCp437("Bogot\xC3\xA1 M\xC3\xBCnchen Stra\xC3\x9F" "e")), "Bogota Munchen Strasse");
    // clang-format on
}

TEST(DataBuilder, LongNamesAreCutWithASign)
{
    struct Case {
        const char* name;
        size_t limit;
        const char* filed;
    };
    const Case cases[] = {
        {"Santiago de Compostela", 19, "Santiago de Compos."},
        {"San Juan de los Morros", 19, "San Juan de los M."},  // a word of two letters keeps its initial
        {"Federal Capital Territory", 21, "Federal Capital Terr."},
        {"Abcdefghi jklm", 10, "Abcdefghi."},  // the cut at a space loses the space
        {"Short", 19, "Short"},
        {"Exactly nineteen ch", 19, "Exactly nineteen ch"},
    };
    for (const Case& c : cases) {
        const std::string filed = ShortenName(c.name, c.limit);
        EXPECT_EQ(filed, c.filed) << c.name;
        EXPECT_LE(filed.size(), c.limit) << c.name;
    }
}

TEST(DataBuilder, LetterFoldTableIsWhatIcuGives)
{
    std::ifstream in(std::string(KESTRAN_SOURCE_DIR) + "/screen/letter_fold_table.h", std::ios::binary);
    std::stringstream committed;
    committed << in.rdbuf();
    EXPECT_EQ(committed.str(), LetterFoldTableSource())
        << "run build/tools/databuild/kestran-databuild letter-fold screen/letter_fold_table.h";
}

TEST(DataBuilder, InternalBordersAreTheEdgesTwoStatesOfOneCountryShare)
{
    auto square = [](double lon, double lat) {
        return std::vector<std::vector<std::vector<GeoLatLon>>>{
            {{{lat, lon}, {lat, lon + 1}, {lat + 1, lon + 1}, {lat + 1, lon}, {lat, lon}}}};
    };
    std::vector<AdminPolygon> states = {
        {"AA", "AAA", "West", square(0, 0)}, {"AA", "AAA", "East", square(1, 0)}, {"BB", "BBB", "Other", square(2, 0)}};
    auto lines = InternalBorders(states, [](const AdminPolygon&) { return true; });
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].points.size(), 2u);
    EXPECT_EQ(lines[0].points[0].lon, 1);
    EXPECT_EQ(lines[0].points[1].lon, 1);
    EXPECT_NEAR(AreaKm2(states[0]), 12364, 100);  // one degree square at the equator
    EXPECT_TRUE(Contains(states[0], {0.5, 0.5}));
    EXPECT_FALSE(Contains(states[0], {0.5, 1.5}));

    // A C-shaped state: its centre of area lies in the gap, its label inside.
    AdminPolygon crescent{
        "AA", "AAA", "Crescent", {{{{0, 0}, {0, 3}, {1, 3}, {1, 1}, {2, 1}, {2, 3}, {3, 3}, {3, 0}, {0, 0}}}}};
    GeoLatLon label = LabelPoint(crescent);
    EXPECT_TRUE(Contains(crescent, label)) << label.lat << " " << label.lon;
}

namespace {

PlaceSources SmallWorld()
{
    PlaceSources s;
    s.countries = {{"FR", "France", "Europe", "Paris", 67000000, 551695},
                   {"BR", "Brazil", "South America", "Bras\xC3\xADlia", 211000000, 8515767},
                   {"KE", "Kenya", "Africa", "Nairobi", 53000000, 580367}};
    s.cities = {{"Paris", "FR", "PPLC", "11", 2138551, {48.853, 2.349}},
                {"Rio de Janeiro", "BR", "PPLA", "21", 6023699, {-22.907, -43.173}},
                {"Bras\xC3\xADlia", "BR", "PPLC", "07", 2207718, {-15.780, -47.929}},
                {"Nairobi", "KE", "PPLC", "05", 2750547, {-1.283, 36.817}},
                {"Versailles", "FR", "PPLA2", "11", 85000, {48.805, 2.135}},
                {"Tinyville", "FR", "PPL", "11", 2000, {47.0, 3.0}}};
    auto square = [](double lon0, double lat0, double size) {
        return std::vector<std::vector<std::vector<GeoLatLon>>>{
            {{{lat0, lon0}, {lat0, lon0 + size}, {lat0 + size, lon0 + size}, {lat0 + size, lon0}, {lat0, lon0}}}};
    };
    s.states = {{"FR", "FRA", "North", square(0, 47, 4)}, {"FR", "FRA", "South", square(0, 43, 4)}};
    s.countryShapes = {{"FR", "FRA", "France", square(-4, 43, 12)}};
    FeatureRow summit;
    summit.type = "summit";
    summit.name = "Mont Blanc";
    summit.position = {45.833, 6.865};
    summit.altitudeM = 4808;
    summit.country = "FR";
    summit.surface = "land";
    FeatureRow volcano = summit;
    volcano.type = "active-volcano";
    volcano.name = "Kilimanjaro";
    volcano.position = {-3.076, 37.353};
    volcano.altitudeM = 5895;
    volcano.country = "KE";
    FeatureRow sea;
    sea.type = "sea";
    sea.name = "Biscay";
    sea.prefix = "Bay of";
    sea.position = {45, -4};
    sea.altitudeM = -4735;
    sea.areaKm2 = 223000;
    sea.surface = "water";
    FeatureRow see;
    see.type = "see";
    see.name = "Lutetia";
    see.prefix = "Paris";
    s.features = {summit, volcano, sea, see};
    s.landPoints = {summit.position, volcano.position};
    return s;
}

std::vector<Place> AllPlaces(const PlaceFiles& files, const NameCodeTable& names)
{
    IndexFile file(files.index);
    IndexHeader header = ReadIndexHeader(file);
    std::vector<Place> out;
    for (int e = 0; e < header.letterStart[26]; ++e) {
        Place p;
        ReadPlace(file, names, p);
        out.push_back(p);
    }
    return out;
}

// The name table's names, each with the name of the place it leads to.
std::map<std::string, std::string> OtherNames(const PlaceFiles& files, const NameCodeTable& names)
{
    IndexFile file(files.index);
    std::map<std::string, std::string> out;
    const auto aliases = ParseNameTable(files.nameTable);
    EXPECT_TRUE(aliases.has_value());
    for (const NameAlias& a : aliases.value_or(std::vector<NameAlias>{})) {
        Place p;
        ReadPlaceAt(file, a.target, names, p);
        out[a.name] = p.name;
    }
    return out;
}

}  // namespace

TEST(DataBuilder, BuildsNameCodesMarksAndIndexForASmallWorld)
{
    PlaceSettings settings;
    settings.stateCountryAreaKm2 = 0;
    PlaceFiles files = BuildPlaces(SmallWorld(), settings);
    ASSERT_TRUE(files.problems.empty()) << files.problems.front();
    NameCodeParse parsed = ParseNameCodes(files.nameCodes);
    ASSERT_TRUE(parsed.table.has_value()) << parsed.problem;
    const NameCodeTable& names = *parsed.table;
    // Region groups: the parents first, then the countries.
    EXPECT_EQ(names.Name(1), "Europe");
    EXPECT_EQ(names.Name(2), "France");
    EXPECT_EQ(names.Name(names.groups[1]), "North America");
    EXPECT_EQ(GroupBit(names, 2), 1);

    std::map<std::string, Place> byName;
    for (const Place& p : AllPlaces(files, names)) byName[p.name] = p;
    ASSERT_TRUE(byName.count("Paris"));
    EXPECT_EQ(names.Name(byName["Paris"].countryCode), "France");
    EXPECT_FALSE(byName.count("Tinyville"));
    ASSERT_TRUE(byName.count(std::string("France") + char(kCountryMark)));
    EXPECT_EQ(byName[std::string("France") + char(kCountryMark)].capital, "Paris");
    EXPECT_EQ(byName[std::string("Brazil") + char(kCountryMark)].capital, "Bras\xA1lia");
    ASSERT_TRUE(byName.count(std::string("North") + char(kStateMark)));
    EXPECT_EQ(byName[std::string("North") + char(kStateMark)].capital, "Paris");
    EXPECT_EQ(byName["Kilimanjaro"].altitude, -5895);
    EXPECT_EQ(byName["Mont Blanc"].altitude, 4808);
    EXPECT_EQ(byName["Biscay, Bay of"].extreme, -4735);
    // The index holds places only; their other names are in the name table.
    for (const auto& [name, place] : byName) EXPECT_NE(place.kind, PlaceKind::CrossReference) << name;
    EXPECT_EQ(OtherNames(files, names), (std::map<std::string, std::string>{{"Lutetia", "Paris"}}));

    auto mountains = ParseMountainFile(files.mountains, 31);
    ASSERT_EQ(mountains.size(), 2u);
    EXPECT_EQ(ParseMountainFile(files.mountains, 1).front().kind, 0);    // a peak, in Europe
    EXPECT_EQ(ParseMountainFile(files.mountains, 4).front().kind, 128);  // active, in Africa
    CityMarks europe = ParseCitiesFile(files.cities, 1);
    ASSERT_EQ(europe.marks.size(), 1u);
    EXPECT_EQ(europe.marks[0].kind, 128);
    CityMarks americas = ParseCitiesFile(files.cities, 2);
    ASSERT_EQ(americas.marks.size(), 2u);
    EXPECT_EQ(americas.marks[0].kind, 64);  // Rio first: the largest leads
}

TEST(DataBuilder, LeavesOutWhatIsNoPlaceAndFindsPlacesUnderTheirOtherNames)
{
    PlaceSources s = SmallWorld();
    s.countries.push_back({"RU", "Russia", "Asia", "Moscow", 144000000, 17075400});
    s.cities.push_back({"Moscow", "RU", "PPLC", "48", 10381222, {55.752, 37.616}});
    s.cities.push_back({"Novosibirsk", "RU", "PPLA", "53", 1419007, {55.041, 82.934}});
    s.cities.push_back({"K\xC3\xB6ln", "FR", "PPLA2", "07", 963395, {47.5, 1.5}});
    // Not places of their own: a district, an abandoned place, a lodging.
    s.cities.push_back({"New South Paris", "FR", "PPLX", "11", 641608, {48.8, 2.3}});
    s.cities.push_back({"Old Paris", "FR", "PPLQ", "11", 297601, {48.7, 2.3}});
    s.cities.push_back({"Parishostel", "FR", "PPLL", "11", 140000, {48.6, 2.3}});
    // A state that comes as two polygons of one name is one entry.
    s.states.push_back(s.states[1]);
    s.states.back().polygons[0][0].resize(4);
    s.states.back().polygons[0][0].push_back(s.states.back().polygons[0][0][0]);
    s.exonyms = {{"Cologne", "K\xC3\xB6ln", "FR"}, {"Lutece", "Paris", ""}};
    PlaceSettings settings;
    settings.stateCountryAreaKm2 = 0;
    PlaceFiles files = BuildPlaces(s, settings);
    ASSERT_TRUE(files.problems.empty()) << files.problems.front();
    const NameCodeTable names = *ParseNameCodes(files.nameCodes).table;
    std::multimap<std::string, Place> byName;
    for (const Place& p : AllPlaces(files, names)) byName.insert({p.name, p});
    for (const char* gone : {"New South Paris", "Old Paris", "Parishostel"}) EXPECT_FALSE(byName.count(gone)) << gone;
    EXPECT_EQ(byName.count(std::string("South") + char(kStateMark)), 1u);

    // The exonyms lead to their places; "Bay of Biscay" and "Koln", which
    // the search finds as forms of the places' own names, are not kept.
    const std::map<std::string, std::string> others = OtherNames(files, names);
    EXPECT_EQ(others.at("Cologne"), "K\x94ln");
    EXPECT_EQ(others.at("Lutece"), "Paris");
    EXPECT_FALSE(others.count("Bay of Biscay"));
    EXPECT_FALSE(others.count("Koln"));

    // Moscow lies in the Europe map's part of Russia and goes with Europe;
    // Novosibirsk stays in Asia. Both show the country as Russia.
    const Place& moscow = byName.find("Moscow")->second;
    const Place& novosibirsk = byName.find("Novosibirsk")->second;
    EXPECT_EQ(names.Name(moscow.countryCode), "Russia");
    EXPECT_EQ(names.Name(novosibirsk.countryCode), "Russia");
    EXPECT_EQ(GroupBit(names, moscow.countryCode), 1);
    EXPECT_EQ(GroupBit(names, novosibirsk.countryCode), 8);
    EXPECT_EQ(ParseCitiesFile(files.cities, 1).marks.size(), 3u);  // Paris, Moscow, Köln
}

TEST(DataBuilder, AStateSeatOutsideItsBorderSecondOrderSeatsAndTownsOfTheStatesName)
{
    PlaceSources s = SmallWorld();
    const auto square = [](double lon0, double lat0) {
        return std::vector<std::vector<std::vector<GeoLatLon>>>{
            {{{lat0, lon0}, {lat0, lon0 + 1}, {lat0 + 1, lon0 + 1}, {lat0 + 1, lon0}, {lat0, lon0}}}};
    };
    s.states.push_back({"FR", "FRA", "Corse", square(8.5, 41.5)});
    s.states.push_back({"FR", "FRA", "Morbihan", square(-3.5, 47.5)});
    s.states.push_back({"FR", "FRA", "Dax", square(-1.5, 43.5)});
    // Ajaccio lies on a coast the generalised border leaves out; GeoNames
    // files it under the division of the state's name.
    s.cities.push_back({"Ajaccio", "FR", "PPLA", "94", 68000, {41.2, 8.0}});
    s.admin1Names["FR.94"] = "Corse";
    s.cities.push_back({"Lorient", "FR", "PPL", "53", 57000, {47.75, -3.37}});
    s.cities.push_back({"Vannes", "FR", "PPLA2", "53", 53000, {47.66, -2.76}});
    s.cities.push_back({"Dax", "FR", "PPLA", "75", 20000, {43.7, -1.05}});
    PlaceSettings settings;
    settings.stateCountryAreaKm2 = 0;
    const PlaceFiles files = BuildPlaces(s, settings);
    ASSERT_FALSE(files.index.empty());
    std::map<std::string, Place> byName;
    for (const Place& p : AllPlaces(files, *ParseNameCodes(files.nameCodes).table)) byName[p.name] = p;
    EXPECT_EQ(byName[std::string("Corse") + char(kStateMark)].capital, "Ajaccio");
    EXPECT_EQ(byName[std::string("Morbihan") + char(kStateMark)].capital, "Vannes");  // not the larger Lorient
    EXPECT_EQ(byName[std::string("Dax") + char(kStateMark)].capital, "Dax");
    EXPECT_EQ(byName["Dax"].kind, PlaceKind::Town);  // a seat of 20,000, filed for its state's name
}

TEST(DataBuilder, SmallerTownsFillTheRoomTheOtherPlacesLeaveLargestFirst)
{
    PlaceSources s = SmallWorld();
    s.cities.push_back({"Meaux", "FR", "PPL", "11", 55000, {48.96, 2.88}});
    PlaceSettings settings;
    settings.stateCountryAreaKm2 = 0;
    size_t entries = 0;
    const auto townsOf = [&](size_t room) {
        settings.maxIndexEntries = room;
        const PlaceFiles files = BuildPlaces(s, settings);
        EXPECT_TRUE(files.problems.empty());
        std::set<std::string> towns;
        const std::vector<Place> places = AllPlaces(files, *ParseNameCodes(files.nameCodes).table);
        entries = places.size();
        for (const Place& p : places)
            if (p.kind == PlaceKind::Town) towns.insert(p.name);
        return towns;
    };
    const std::set<std::string> all = townsOf(8712);
    EXPECT_TRUE(all.count("Versailles") && all.count("Meaux"));
    EXPECT_FALSE(all.count("Tinyville"));  // below every town the index takes
    const std::set<std::string> less = townsOf(entries - 1);
    EXPECT_TRUE(less.count("Versailles"));
    EXPECT_FALSE(less.count("Meaux"));
}

TEST(DataBuilder, RefusesFeaturesOffTheirSurfaceAndUnknownReferences)
{
    PlaceSources s = SmallWorld();
    s.features[0].position = {46.0, -5.0};  // the summit moved into the sea
    s.features[3].prefix = "Atlantis";
    PlaceFiles files = BuildPlaces(s);
    ASSERT_EQ(files.problems.size(), 2u);
    EXPECT_NE(files.problems[0].find("Mont Blanc"), std::string::npos);
    EXPECT_NE(files.problems[1].find("Atlantis"), std::string::npos);
    EXPECT_TRUE(files.index.empty());

    PlaceSources crowded = SmallWorld();
    for (int i = 0; i < 260; ++i)
        crowded.countries.push_back({"Q" + std::to_string(i), "Land " + std::to_string(i), "Asia", "", 1, 1});
    EXPECT_FALSE(BuildPlaces(crowded).problems.empty());
}
