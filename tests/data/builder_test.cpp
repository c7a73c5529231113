// The data builder run on small made-up regions: joining the binned coast
// pieces, fitting a class to its budget, sorting coast levels into classes,
// water runs, name transliteration and the place files.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "mapdata/map_file.h"
#include "mapdata/mark_files.h"
#include "mapdata/water_file.h"
#include "places/name_code_file.h"
#include "places/place_index.h"
#include "tools/databuild/admin_polygons.h"
#include "tools/databuild/cp437.h"
#include "tools/databuild/kept_islands.h"
#include "tools/databuild/letter_fold.h"
#include "tools/databuild/line_work.h"
#include "tools/databuild/map_build.h"
#include "tools/databuild/places_build.h"
#include "tools/databuild/water_runs.h"

namespace {

std::vector<LatLon> Circle(LatLon centre, double radiusDeg, int n)
{
    std::vector<LatLon> out;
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

TEST(DataBuilder, SortsCoastLevelsIntoTheThreeCoastClassesOfAReadableMap)
{
    MapSources sources;
    sources.coast = {{Circle({0, 0}, 5, 200), 1},     // land in the ocean
                     {Circle({1, 1}, 2, 200), 2},     // a large lake (about 49,000 km2)
                     {Circle({-2, -2}, 0.2, 50), 2},  // a pond-sized lake
                     {Circle({1, 1}, 0.3, 50), 3}};   // an island in the lake
    // A wide stretch of river, larger than any lake: still CoastC, since a
    // river crossing the view in CoastB would cut the land fill in two.
    Polyline riverLake{{{-1, -4}, {-1, 4}, {-0.6, 4}, {-0.6, -4}, {-1, -4}}, 2};
    sources.riverLakes = {riverLake};
    sources.countries = {{{{-4, 0}, {4, 0}}, 0}};
    sources.rivers = {{{{-3, -1}, {-2, -1}, {-1, -2}}, 0}};
    MapSettings settings;
    settings.title = "Test island";
    settings.waterSet = 15;
    settings.featureLevels = 2;
    settings.maxMagnification = 40;
    settings.bigLakeKm2 = 5000;
    MapBuild build = BuildMap(sources, settings);
    auto bytes = WriteMapFile(build.contents);
    auto map = ParseMapFile(bytes);
    ASSERT_TRUE(map.has_value());
    EXPECT_EQ(map->header.waterSet, 15);
    EXPECT_EQ(map->header.featureLevels[0], 2);
    auto count = [&](LineClass c) { return map->classes[int(c)].segmentCount; };
    // Segments are cut at 400 km, so the classes are told apart by where
    // their points lie: the large lake alone in CoastB, the pond and the
    // island in CoastC.
    auto distances = [&](LineClass c, LatLon centre) {
        std::vector<double> out;
        for (const GlobePoint& g : map->classes[int(c)].points) out.push_back(ArcKm(GlobePointLatLon(g), centre));
        return out;
    };
    for (double d : distances(LineClass::CoastA, {0, 0})) EXPECT_NEAR(d, 556, 3);
    for (double d : distances(LineClass::CoastB, {1, 1})) EXPECT_NEAR(d, 222, 3);
    int pond = 0, island = 0, river = 0;
    for (const GlobePoint& g : map->classes[int(LineClass::CoastC)].points) {
        LatLon p = GlobePointLatLon(g);
        pond += std::fabs(ArcKm(p, {-2, -2}) - 22) < 2;
        island += std::fabs(ArcKm(p, {1, 1}) - 33) < 2;
        river += p.lat > -1.01 && p.lat < -0.59 && std::fabs(p.lon) < 4.01;
    }
    EXPECT_EQ(size_t(pond + island + river), map->classes[int(LineClass::CoastC)].points.size());
    EXPECT_GE(river, 5);
    EXPECT_GT(pond, 3);
    EXPECT_GT(island, 3);
    EXPECT_GT(count(LineClass::Country), 0);
    EXPECT_EQ(count(LineClass::State), 0);
    EXPECT_EQ(count(LineClass::River), 1);
    for (const MapRecord& r : build.contents.records) EXPECT_TRUE(ClassOfCode(r.code).has_value()) << r.code;
}

TEST(DataBuilder, SmallIslandsStayWhenTheyHoldAPlace)
{
    auto ring = [](LatLon centre, double radiusDeg, int level) { return Polyline{Circle(centre, radiusDeg, 8), level}; };
    std::vector<Polyline> rings = {
        ring({4.17, 73.51}, 0.01, 1),     // an atoll's island with its capital
        ring({4.30, 73.40}, 0.01, 1),     // an empty one nearby
        ring({-8.52, 179.99}, 0.01, 1),   // across the date line, its town just off the coarse ring
        ring({10.0, 10.0}, 0.01, 2),      // a small lake, though a town is on its shore
        ring({20.0, 20.0}, 2.0, 1),       // large enough anyway
    };
    const std::vector<LatLon> places = {{4.17, 73.51}, {-8.52, -179.995}, {10.0, 10.0}};
    std::vector<Polyline> kept = KeepIslandsWithPlaces(rings, places, 100);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_NEAR(kept[0].points[0].lon, 73.52, 0.01);
    EXPECT_NEAR(std::fabs(kept[1].points[0].lon), 180, 0.1);
    EXPECT_EQ(kept[2].points.size(), rings[4].points.size());
    EXPECT_EQ(KeepIslandsWithPlaces(rings, {}, 0).size(), rings.size());  // no limit: every ring stays
}

TEST(DataBuilder, RegionFrameIsAClosedRingJustInsideTheBox)
{
    Polyline frame = RegionFrame(-10, 30, 35, 60);
    ASSERT_TRUE(IsClosed(frame));
    EXPECT_EQ(frame.level, 1);
    for (const LatLon& p : frame.points) {
        ASSERT_TRUE(p.lon > -10 && p.lon < 30 && p.lat > 35 && p.lat < 60);
        ASSERT_TRUE(p.lon < -9.9 || p.lon > 29.9 || p.lat < 35.1 || p.lat > 59.9);  // on the inset edge
    }
    for (size_t i = 1; i < frame.points.size(); ++i) ASSERT_LT(ArcKm(frame.points[i - 1], frame.points[i]), 30);
}

TEST(DataBuilder, WaterRunsStayOffTheCoastAndWrapAtTheDateLine)
{
    std::vector<bool> row(21601, true);
    for (int i = 6000; i < 9000; ++i) row[i] = false;   // a continent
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

TEST(DataBuilder, MergesRunsAcrossTheNarrowestGapsKeepingAnEndInEveryStretch)
{
    // 20 runs of 100 minutes with gaps of varying width.
    std::vector<WaterRun> runs;
    int at = -10000;
    for (int k = 0; k < 20; ++k) {
        runs.push_back({int16_t(at), int16_t(at + 100)});
        at += 100 + 10 + (k * 37) % 200;
    }
    auto merged = LimitRuns(runs, 14);
    ASSERT_EQ(merged.size(), 14u);
    for (size_t k = 1; k < merged.size(); ++k) EXPECT_LT(merged[k - 1].endMinutes, merged[k].startMinutes);
    for (const WaterRun& original : runs) {
        bool hasEnd = false;
        for (const WaterRun& m : merged)
            for (int end : {m.startMinutes, m.endMinutes})
                hasEnd = hasEnd || (end >= original.startMinutes && end <= original.endMinutes);
        EXPECT_TRUE(hasEnd) << original.startMinutes;
    }
    EXPECT_EQ(LimitRuns(std::vector<WaterRun>(runs.begin(), runs.begin() + 3), 14).size(), 3u);
}

TEST(DataBuilder, NamesBecomeCodePage437WithEveryLetterKept)
{
    struct Case {
        const char* utf8;
        const char* cp437;
    };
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
    for (const Case& c : cases) {
        EXPECT_EQ(ToCp437(c.utf8), c.cp437) << c.utf8;
        EXPECT_EQ(LostLetters(c.utf8), "") << c.utf8;
    }
    EXPECT_EQ(LostLetters("\xCA\x98" "a"), "\xCA\x98");  // a click letter has no Latin form
    EXPECT_EQ(PlainInitial(ToCp437("\xC3\x8E" "le-de-France")), "Ile-de-France");
    EXPECT_EQ(PlainInitial(ToCp437("\xC3\x96rebro")), "Orebro");
    EXPECT_EQ(PlainInitial("'Ajlun"), "Ajlun");
    EXPECT_EQ(PlainLetters(ToCp437("Bogot\xC3\xA1 M\xC3\xBCnchen Stra\xC3\x9F" "e")), "Bogota Munchen Strasse");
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
        {"Abcdefghi jklm", 10, "Abcdefghi."},                // the cut at a space loses the space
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
        return std::vector<std::vector<std::vector<LatLon>>>{
            {{{lat, lon}, {lat, lon + 1}, {lat + 1, lon + 1}, {lat + 1, lon}, {lat, lon}}}};
    };
    std::vector<AdminPolygon> states = {{"AA", "AAA", "West", square(0, 0)},
                                        {"AA", "AAA", "East", square(1, 0)},
                                        {"BB", "BBB", "Other", square(2, 0)}};
    auto lines = InternalBorders(states, [](const AdminPolygon&) { return true; });
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].points.size(), 2u);
    EXPECT_EQ(lines[0].points[0].lon, 1);
    EXPECT_EQ(lines[0].points[1].lon, 1);
    EXPECT_NEAR(AreaKm2(states[0]), 12364, 100);  // one degree square at the equator
    EXPECT_TRUE(Contains(states[0], {0.5, 0.5}));
    EXPECT_FALSE(Contains(states[0], {0.5, 1.5}));

    // A C-shaped state: its centre of area lies in the gap, its label inside.
    AdminPolygon crescent{"AA", "AAA", "Crescent",
                          {{{{0, 0}, {0, 3}, {1, 3}, {1, 1}, {2, 1}, {2, 3}, {3, 3}, {3, 0}, {0, 0}}}}};
    LatLon label = LabelPoint(crescent);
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
        return std::vector<std::vector<std::vector<LatLon>>>{{{{lat0, lon0},
                                                               {lat0, lon0 + size},
                                                               {lat0 + size, lon0 + size},
                                                               {lat0 + size, lon0},
                                                               {lat0, lon0}}}};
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
    EXPECT_TRUE(byName.count("Versailles") == 0);  // neither seat nor large
    ASSERT_TRUE(byName.count(std::string("France") + char(kCountryMark)));
    EXPECT_EQ(byName[std::string("France") + char(kCountryMark)].capital, "Paris");
    EXPECT_EQ(byName[std::string("Brazil") + char(kCountryMark)].capital, "Bras\xA1lia");
    ASSERT_TRUE(byName.count(std::string("North") + char(kStateMark)));
    EXPECT_EQ(byName[std::string("North") + char(kStateMark)].capital, "Paris");
    EXPECT_EQ(byName["Kilimanjaro"].altitude, -5895);
    EXPECT_EQ(byName["Mont Blanc"].altitude, 4808);
    EXPECT_EQ(byName["Biscay, Bay of"].extreme, -4735);
    // A capital with an accent can be found by its plain spelling.
    ASSERT_TRUE(byName.count("Brasilia"));
    EXPECT_EQ(byName["Brasilia"].kind, PlaceKind::CrossReference);
    EXPECT_EQ(byName["Brasilia"].mainName, "Bras\xA1lia");
    ASSERT_TRUE(byName.count("Lutetia"));
    EXPECT_EQ(byName["Lutetia"].mainName, "Paris");

    auto mountains = ParseMountainFile(files.mountains, 31);
    ASSERT_EQ(mountains.size(), 2u);
    EXPECT_EQ(ParseMountainFile(files.mountains, 1).front().kind, 0);   // a peak, in Europe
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

    struct Reference {
        const char* name;
        const char* target;
    };
    const Reference references[] = {
        {"Bay of Biscay", "Biscay, Bay of"},  // the prefix first
        {"Cologne", "K\x94ln"},               // an exonym
        {"Koln", "K\x94ln"},                  // the plain spelling
        {"Lutece", "Paris"},
    };
    for (const Reference& r : references) {
        auto it = byName.find(r.name);
        ASSERT_NE(it, byName.end()) << r.name;
        EXPECT_EQ(it->second.kind, PlaceKind::CrossReference) << r.name;
        EXPECT_EQ(it->second.mainName, r.target) << r.name;
    }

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

TEST(DataBuilder, CrossReferencesGiveWayByImportanceWhenTheIndexIsFull)
{
    PlaceSources s = SmallWorld();
    s.cities.push_back({"Bel\xC3\xA9m", "BR", "PPLA", "16", 1499641, {-1.456, -48.504}});
    s.cities.push_back({"Maca\xC3\xA9", "BR", "PPL", "21", 206728, {-22.371, -41.787}});
    PlaceSettings settings;
    settings.stateCountryAreaKm2 = 0;
    settings.maxIndexEntries = 0;
    PlaceFiles none = BuildPlaces(s, settings);
    ASSERT_TRUE(none.problems.empty()) << none.problems.front();
    // Every reference is named, the most important first: the prefix
    // first, then the plain spellings of a capital and of the larger city.
    EXPECT_EQ(none.leftOut, (std::vector<std::string>{"Bay of Biscay", "Brasilia", "Belem", "Macae"}));
    // With room for two, the smaller cities' references give way.
    settings.maxIndexEntries = AllPlaces(none, *ParseNameCodes(none.nameCodes).table).size() + 2;
    EXPECT_EQ(BuildPlaces(s, settings).leftOut, (std::vector<std::string>{"Belem", "Macae"}));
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
