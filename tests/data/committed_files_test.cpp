// The files under data/ are what users run the viewer with: every one of
// them is read back here with the program's own readers and held to the
// limits those readers and the drawing rely on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "geometry/globe_point.h"
#include "mapdata/map_file.h"
#include "mapdata/mark_files.h"
#include "mapdata/water_file.h"
#include "places/index_writer.h"
#include "places/name_code_file.h"
#include "places/name_codes.h"
#include "places/place_index.h"
#include "tools/databuild/land_record.h"

namespace {

namespace fs = std::filesystem;

// Loads each committed data file into memory as raw bytes, passes it to the program's parser and
// asserts on the parsed structure. The helpers at the top find and read the files, measure points
// on the globe in kilometres and supply the name table, which the index tests need because every
// entry is decoded with it. Map, water and mark files are parsed whole, while the index is walked
// entry by entry through a moving file position. The tests share nothing but the folder path, so
// each can run alone and in any order.
const fs::path kData = fs::path(KESTRAN_SOURCE_DIR) / "data";

std::vector<uint8_t> Bytes(const fs::path& path)
{
    // A file that cannot be opened gives an empty vector, not an exception, so a missing file
    // shows up in the caller's check of the parse result or the size.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> MapFiles()
{
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(kData))
        if (e.path().extension() == ".ks1") out.push_back(e.path());
    // Directory order is unspecified; sorting makes the maps run, and failures appear, in the same
    // order everywhere.
    std::sort(out.begin(), out.end());
    return out;
}

double RadiusKm(GlobePoint p) { return std::sqrt(double(p.x) * p.x + double(p.y) * p.y + double(p.z) * p.z); }

double ArcKm(GlobePoint a, GlobePoint b)
{
    // Divides by the points' own lengths instead of 6378 squared, because stored points may lie
    // slightly above or below the sphere.
    double dot = (double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z) / (RadiusKm(a) * RadiusKm(b));
    // Rounding can push the cosine of two equal points just past 1, where acos gives NaN. The
    // std::max that tracks the longest segment would then keep its old value and drop that segment
    // unnoticed.
    return 6378 * std::acos(std::clamp(dot, -1.0, 1.0));
}

NameCodeTable Names()
{
    auto bytes = Bytes(kData / "namecode.1ks");
    NameCodeParse parsed = ParseNameCodes(std::string(bytes.begin(), bytes.end()));
    // A parse failure is recorded here but does not stop the calling test, which goes on with an
    // empty table.
    EXPECT_TRUE(parsed.table.has_value()) << parsed.problem;
    return parsed.table.value_or(NameCodeTable{});
}

}  // namespace

TEST(CommittedData, EveryMapLoadsWithinTheClassLimitsAndHasShortSegments)
{
    auto maps = MapFiles();
    // Besides requiring the world map, this keeps the loop below from passing on an empty list.
    ASSERT_TRUE(std::count(maps.begin(), maps.end(), kData / "world50a.ks1") == 1);
    for (const fs::path& path : maps) {
        SCOPED_TRACE(path.filename().string());
        auto bytes = Bytes(path);
        auto map = ParseMapFile(bytes);
        ASSERT_TRUE(map.has_value());
        EXPECT_EQ(SignatureSum(map->header.signature), kMapSignatureSum);
        std::string title(map->header.title.begin(), map->header.title.end());
        EXPECT_NE(title.find_first_not_of(' '), std::string::npos);
        EXPECT_GT(map->header.maxMagnification, 1.0f);
        EXPECT_FALSE(WaterFileName(map->header.waterSet).empty());
        EXPECT_TRUE(fs::exists(kData / WaterFileName(map->header.waterSet)));
        EXPECT_NE(map->header.featureLevels[0], 0);
        // The value is a mask of five group bits, 1 + 2 + 4 + 8 + 16 = 31; the line above wants at
        // least one set, this one allows none beyond them.
        EXPECT_EQ(map->header.featureLevels[0] & ~31, 0);
        for (int c = 0; c < kLineClassCount; ++c) {
            const PolylineSet& set = map->classes[c];
            SCOPED_TRACE("class " + std::to_string(c));
            // Only these two classes must hold lines; the others may be empty, as a region need
            // not have state borders.
            if (c == int(LineClass::CoastA) || c == int(LineClass::Country)) {
                EXPECT_GT(set.segmentCount, 0);
            }
            EXPECT_LE(set.points.size(), size_t(kMaxClassEntries));
            // Index of the current segment's first point, since segments lie end to end in one
            // array. Lengths 3 and 2 use points 0 to 2 and 3 to 4 and leave p at 5, which must
            // equal the point count.
            size_t p = 0;
            double longest = 0;
            for (int16_t length : set.segmentLength) {
                ASSERT_GE(length, 2);
                double arc = 0;
                for (int i = 1; i < length; ++i) arc += ArcKm(set.points[p + i - 1], set.points[p + i]);
                longest = std::max(longest, arc);
                p += size_t(length);
            }
            EXPECT_EQ(p, set.points.size());
            // Culling looks at a segment's first point only; a long segment
            // would draw from the far side of the globe.
            EXPECT_LE(longest, 400.5);
            for (const GlobePoint& g : set.points) ASSERT_NEAR(RadiusKm(g), 6378, 1.5);
        }
    }
}

TEST(CommittedData, WorldMapCarriesAboutThirtyThousandPointsPerCoastClass)
{
    auto map = ParseMapFile(Bytes(kData / "world50a.ks1"));
    ASSERT_TRUE(map.has_value());
    EXPECT_GT(map->classes[int(LineClass::CoastA)].points.size(), 25000u);
    EXPECT_GT(map->classes[int(LineClass::CoastC)].points.size(), 20000u);
    EXPECT_EQ(map->header.featureLevels[0], 31);
}

TEST(CommittedData, WaterFilesHoldAtMostFourteenOrderedRunsPerRow)
{
    for (const char* name : {"water1D.1ks", "water5D.1ks", "water10D.1ks", "water15D.1ks", "water20D.1ks"}) {
        SCOPED_TRACE(name);
        auto bytes = Bytes(kData / name);
        auto grid = ParseWaterFile(bytes);
        ASSERT_TRUE(grid.has_value());
        // Half a degree between rows gives 160 / 0.5 + 1 = 321 rows from 80 S to 80 N.
        EXPECT_EQ(grid->spacing, 0.5f);
        // 12 bytes of head, then 321 rows of 4 bytes plus 4 per run: the
        // reader took every row and no run was cut off.
        size_t runs = 0;
        for (const WaterRow& row : grid->rows) {
            // Asserted before the loop because runCount bounds the index into runs.
            ASSERT_LE(row.runCount, kMaxWaterRuns);
            runs += size_t(row.runCount);
            for (int r = 0; r < row.runCount; ++r) {
                const WaterRun& run = row.runs[r];
                // Limits are minutes of longitude, 180 * 60 = 10800 each way. As a start may not
                // exceed its end, water across the date line has to be stored as two runs.
                ASSERT_LE(-10800, run.startMinutes);
                ASSERT_LE(run.startMinutes, run.endMinutes);
                ASSERT_LE(run.endMinutes, 10800);
                if (r > 0) {
                    ASSERT_LT(row.runs[r - 1].endMinutes, run.startMinutes);
                }
            }
        }
        EXPECT_EQ(bytes.size(), 12 + 321 * 4 + runs * 4);
        // The open ocean along the equator is water in every set.
        EXPECT_GT(grid->Row(0).runCount, 0);
    }
}

// Every run of every committed water file lies on water of the mask it was
// built from: tools/build-data keeps that mask's land beside the data.
TEST(CommittedData, WaterRunsLieOnTheWaterOfTheirMask)
{
    const fs::path landFolder = fs::path(KESTRAN_SOURCE_DIR) / "tests/data/water_land";
    for (const char* name : {"water1D", "water5D", "water10D", "water15D", "water20D"}) {
        SCOPED_TRACE(name);
        const auto water = Bytes(kData / (std::string(name) + ".1ks"));
        const auto grid = ParseWaterFile(water);
        const auto land = ReadLandRecord(Bytes(landFolder / (std::string(name) + ".land")));
        ASSERT_TRUE(grid.has_value());
        ASSERT_TRUE(land.has_value());
        // Equal row counts let one index k address the same latitude in both files.
        ASSERT_EQ(land->size(), grid->rows.size());
        long landInRuns = 0, landMinutes = 0;
        for (size_t k = 0; k < land->size(); ++k) {
            const WaterRow& row = grid->rows[k];
            for (const LandStretch& s : (*land)[k]) {
                // Both ends of a stretch belong to it, so one from 10 to 10 counts as one minute.
                landMinutes += s.last - s.first + 1;
                // Runs count minutes from longitude 0, the mask from -180.
                for (int r = 0; r < row.runCount; ++r) {
                    // Adding 10800 turns a run's minutes into mask columns: -10800 becomes column
                    // 0 and 10800 becomes 21600, the last of 21601.
                    const int from = std::max<int>(row.runs[r].startMinutes + 10800, s.first);
                    const int to = std::min<int>(row.runs[r].endMinutes + 10800, s.last);
                    // Run 100 to 200 and land 150 to 160 overlap in 11 minutes. Land 300 to 310
                    // would give 200 - 300 + 1 = -99; without the floor at 0 such negatives would
                    // cancel real overlaps in the sum.
                    landInRuns += std::max(0, to - from + 1);
                }
            }
        }
        EXPECT_EQ(landInRuns, 0);
        // The record is a whole mask: a quarter of the rows is land or more
        // (the Earth between 80 S and 80 N), not an empty file.
        EXPECT_GT(landMinutes, long{kWaterRowCount} * 21601 / 4);
    }
}

TEST(CommittedData, MarkFilesHoldFiveGroupsOfValidMarks)
{
    auto mountains = Bytes(kData / "mountain.1ks");
    auto all = ParseMountainFile(mountains, 31);
    EXPECT_GT(all.size(), 50u);
    size_t byGroup = 0;
    // Reading one group at a time must add up to the read with all five bits, so a mark lost from
    // its group or returned for two of them shows as a different total.
    for (int g = 0; g < 5; ++g) byGroup += ParseMountainFile(mountains, uint8_t(1 << g)).size();
    EXPECT_EQ(byGroup, all.size());
    for (const MarkRecord& m : all) {
        ASSERT_NEAR(RadiusKm(m.point), 6378, 1.5);
        // Peaks (no round bits), volcanoes (64) and active ones (128).
        ASSERT_TRUE((m.kind & ~(3 | 64 | 128)) == 0) << int(m.kind);
    }

    auto cities = Bytes(kData / "cities.1ks");
    ASSERT_GE(cities.size(), 4u);
    // A 16-bit count with its low byte first: bytes 5 and 0 give 5.
    EXPECT_EQ(cities[2] | cities[3] << 8, 5);
    CityMarks marks = ParseCitiesFile(cities, 31);
    size_t total = 0;
    // Clusters split the mark list into consecutive stretches, so their sizes must add up to its
    // length, and an empty cluster is not allowed.
    for (uint8_t size : marks.clusterSizes) {
        ASSERT_GT(size, 0);
        total += size;
    }
    EXPECT_EQ(total, marks.marks.size());
    EXPECT_GT(marks.marks.size(), 1000u);
    std::set<int> kinds;
    for (const MarkRecord& m : marks.marks) {
        ASSERT_NEAR(RadiusKm(m.point), 6378, 1.5);
        kinds.insert(m.kind);
    }
    // Comparing whole sets asks for two things: no mark has another kind, and every listed kind
    // occurs at least once.
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 4, 8, 64, 128}));
}

TEST(CommittedData, NameCodesHoldFiveGroupsWithinTheLimit)
{
    NameCodeTable names = Names();
    // Slot 0 is not a code, as codes start at 1, hence the minus one.
    EXPECT_LE(names.names.size() - 1, size_t(kMaxNameCodes));
    EXPECT_EQ(names.groups[0], 1);
    // Strictly rising starts mean that no group is empty.
    for (int g = 1; g < 5; ++g) EXPECT_GT(names.groups[g], names.groups[g - 1]);
    EXPECT_EQ(names.Name(names.groups[0]), "Europe");
    EXPECT_EQ(GroupBit(names, names.groups[4]), 16);
}

// Reads the whole index entry by entry from its first position: every
// page start of the header must be the position of an entry, the names in
// the order the search expects and the letter table pointing at the first
// name of each letter.
TEST(CommittedData, IndexIsSortedAndItsPageStartsLandOnEntries)
{
    NameCodeTable names = Names();
    IndexFile file(Bytes(kData / "index.1ks"));
    IndexHeader header = ReadIndexHeader(file);
    // The slot after the 26 letters holds the total number of entries.
    int count = header.letterStart[26];
    ASSERT_GT(count, 5000);
    ASSERT_LE(count, kMaxIndexEntries);

    std::vector<int64_t> positions;
    std::vector<std::string> keys;
    std::vector<Place> places;
    // Positions in the index count from 1, so the first entry follows the header at this offset
    // and the end of the file is Size() + 1.
    file.SetPosition(kIndexHeaderBytes + 1);
    for (int e = 0; e < count; ++e) {
        // Noted before the read, because ReadPlace moves the position on to the next entry.
        positions.push_back(file.Position());
        Place place;
        ReadPlace(file, names, place);
        ASSERT_NE(place.kind, PlaceKind::None) << "entry " << e;
        ASSERT_FALSE(place.name.empty()) << "entry " << e;
        keys.push_back(IndexSortKey(UpperCaseName(place.name)));
        places.push_back(place);
    }
    EXPECT_EQ(file.Position(), file.Size() + 1) << "bytes after the last entry";
    // Only a reversed pair fails, so equal keys may stand side by side. Bytes are compared
    // unsigned, since with a signed char the accented letters from 0x80 up would sort before A.
    for (int e = 1; e < count; ++e)
        ASSERT_FALSE(std::lexicographical_compare(keys[e].begin(), keys[e].end(), keys[e - 1].begin(),
                                                  keys[e - 1].end(),
                                                  [](char a, char b) { return uint8_t(a) < uint8_t(b); }))
            << keys[e - 1] << " before " << keys[e];
    // The condition also takes in a last page that is only partly filled.
    for (int p = 0; p * kEntriesPerPage < count; ++p)
        ASSERT_EQ(PageStart(header, p), positions[size_t(p * kEntriesPerPage)]) << "page " << p;
    for (int k = 0; k < 26; ++k) {
        // Each start is the first entry whose initial is at or past the letter. A letter without
        // names shares the start of the next one, and if no later names exist either, the start
        // equals count and there is no entry to look at.
        int first = header.letterStart[k];
        ASSERT_LE(first, count);
        if (first < count) {
            EXPECT_GE(uint8_t(keys[first][0]), uint8_t('A' + k));
        }
        if (first > 0) {
            EXPECT_LT(uint8_t(keys[first - 1][0]), uint8_t('A' + k));
        }
    }
    std::set<int64_t> starts(positions.begin(), positions.end());
    for (const Place& place : places) {
        if (place.kind != PlaceKind::CrossReference) continue;
        // Checked before the jump, since reading from the middle of an entry would decode
        // nonsense. The target may not be a reference itself, so one step always reaches a real
        // place.
        ASSERT_TRUE(starts.count(place.targetPosition)) << place.name;
        Place target;
        ReadPlaceAt(file, place.targetPosition, names, target);
        EXPECT_NE(target.kind, PlaceKind::CrossReference) << place.name;
    }
    for (const Place& place : places) {
        ViewTarget target;
        // Entries for which PlaceTarget returns false offer no view and are passed over.
        if (!PlaceTarget(place, target)) continue;
        ASSERT_TRUE(std::isfinite(target.magnification) && target.magnification > 0) << place.name;
        ASSERT_NEAR(RadiusKm(target.point), 6378, 1.5) << place.name;
    }
}

TEST(CommittedData, WellKnownPlacesAreWhereTheyBelong)
{
    NameCodeTable names = Names();
    IndexFile file(Bytes(kData / "index.1ks"));
    IndexHeader header = ReadIndexHeader(file);
    struct Expected {
        PlaceKind kind;
        const char* name;
        double lat, lon;
        const char* country;
    };
    const Expected table[] = {
        {PlaceKind::Town, "Paris", 48.85, 2.35, "France"},
        {PlaceKind::Town, "Tokyo", 35.69, 139.69, "Japan"},
        {PlaceKind::Town, "Buenos Aires", -34.61, -58.38, "Argentina"},
        {PlaceKind::Summit, "Everest, Mount", 27.99, 86.93, "Nepal"},
        {PlaceKind::State, "Texas\x16", 31.5, -99.3, "United States"},
    };
    file.SetPosition(kIndexHeaderBytes + 1);
    std::set<std::string> found;
    for (int e = 0; e < header.letterStart[26]; ++e) {
        Place place;
        ReadPlace(file, names, place);
        for (const Expected& x : table) {
            // Kind, name and country must all agree, so a town called Paris in another country is
            // not measured against the French one.
            if (place.kind != x.kind || place.name != x.name || names.Name(place.countryCode) != x.country) continue;
            // The z axis points to the north pole and x to longitude 0 on the equator; atan2 keeps
            // the sign, so western longitudes come out negative as in the table.
            double lat = std::asin(place.point.z / RadiusKm(place.point)) * 180 / M_PI;
            double lon = std::atan2(place.point.y, place.point.x) * 180 / M_PI;
            EXPECT_NEAR(lat, x.lat, 1.0) << x.name;
            EXPECT_NEAR(lon, x.lon, 1.5) << x.name;
            found.insert(x.name);
        }
    }
    // A place missing from the index would never reach the checks above; the set counts each name
    // once, even when several entries match.
    EXPECT_EQ(found.size(), std::size(table));
}
