/*
 * Exercises LoadMap end to end: small map, water and mark files are written to the test's own
 * working directory, loaded into a MapStore, and the store, screen text, key polls and tones are
 * checked. The store starts fresh in each test but carries over between loads inside one, so the
 * order of writes and loads matters: many checks ask what a later load replaced and what it left
 * alone. Files are told apart by marker values, such as a point's x or the start of the first
 * water run.
 */
#include "mapdata/map_loader.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "mapdata/data_file.h"
#include "mapdata/free_memory.h"
#include "mapdata/map_file.h"
#include "mapdata/mark_files.h"
#include "mapdata/water_file.h"
#include "tests/mapdata/mapdata_fixture.h"

namespace {

GlobePoint P(int16_t x) { return {x, 0, 0}; }

// The default magnification of 0 is a header value the loader passes over, so maps written without
// one leave the store's limit as it was. A failed ASSERT here ends only this helper; the calling
// test runs on and fails later.
void WriteMap(const std::string& name, int16_t waterSet, uint8_t levels, std::vector<MapRecord> records,
              float maxMagnification = 0)
{
    MapFileContents c;
    c.waterSet = waterSet;
    c.featureLevels = levels;
    c.maxMagnification = maxMagnification;
    c.title = name;
    c.records = std::move(records);
    c.trailing = {0};  // a map of 101 bytes at least, even without lines
    ASSERT_TRUE(WriteBytesToFile(name, WriteMapFile(c)));
}

// Writes a grid file with a single run in its first row. Tests read that run back as
// Row(-160).runs[0], so firstRunStart shows which writing of the file the store holds.
void WriteWater(const std::string& name, int16_t firstRunStart)
{
    WaterFileContents w;
    w.rows = {{{firstRunStart, 0}}};
    ASSERT_TRUE(WriteBytesToFile(name, WriteWaterFile(w)));
}

// Index g is zero-based while feature level groups are counted from 1: mountain group g+1 gets one
// mark of kind g+1, and city group g+1 one cluster of two marks, both at P(g).
void WriteMarks()
{
    MountainFileContents m;
    for (int g = 0; g < kMountainGroups; ++g) m.groups[g] = {{static_cast<uint8_t>(g + 1), P(g)}};
    ASSERT_TRUE(WriteBytesToFile("mountain.1ks", WriteMountainFile(m)));
    CitiesFileContents c;
    for (int g = 0; g < 6; ++g) c.groups.push_back({{2}, {{1, P(g)}, {2, P(g)}}});
    ASSERT_TRUE(WriteBytesToFile("cities.1ks", WriteCitiesFile(c)));
}

// Everything a failed load must leave as it was.
struct Snapshot {
    // Holds each class's segment count followed by its segment lengths, so lengths that move from
    // one class to another change the list even when the points stay the same.
    std::vector<int16_t> lengths;
    std::vector<GlobePoint> points;
    float maxMagnification;
    int16_t waterSet;
    uint8_t featureLevels;
    int32_t mapFileSize;
    float spacing;
    // One run stands for the whole grid, and the sizes below stand for the mark lists, so files
    // used with a snapshot must differ in exactly these values to be noticed.
    int16_t firstRun;
    size_t mountains, cities, clusters;

    explicit Snapshot(const MapStore& s)
        : maxMagnification(s.map.maxMagnification), waterSet(s.map.waterSet), featureLevels(s.map.featureLevels),
          mapFileSize(s.map.mapFileSize), spacing(s.water.spacing), firstRun(s.water.Row(-160).runs[0].startMinutes),
          mountains(s.features.mountainMarks.size()), cities(s.features.cityMarks.size()),
          clusters(s.features.cityClusterSizes.size())
    {
        for (const auto& set : s.map.classes) {
            lengths.push_back(set.segmentCount);
            lengths.insert(lengths.end(), set.segmentLength.begin(), set.segmentLength.end());
            points.insert(points.end(), set.points.begin(), set.points.end());
        }
    }
    bool operator==(const Snapshot&) const = default;
};

}  // namespace

class LoadMapTest : public MapDataTest {};

TEST_F(LoadMapTest, LoadsMapWaterAndMarksAndShowsProgress)
{
    // Levels 0x21 have bits 0 and 5 set, which select groups 1 and 6. Code 8000 belongs to no
    // class and must not disturb the load.
    WriteMap("a.ks1", 3, 0x21, {{1000, {P(1), P(2)}}, {7000, {P(3)}}, {8000, {}}}, 6);
    WriteWater("water1D.1ks", -100);
    WriteMarks();
    EXPECT_EQ(LoadMap(screen, state, "a.ks1", 0), kLoadOk);
    EXPECT_EQ(state.map.Class(LineClass::CoastA).points, (std::vector<GlobePoint>{P(1), P(2)}));
    EXPECT_EQ(state.map.Class(LineClass::River).segmentCount, 1);
    EXPECT_EQ(state.map.mapFileSize, static_cast<int32_t>(DataFileLength("a.ks1")));
    EXPECT_FLOAT_EQ(state.map.maxMagnification, 6);
    EXPECT_EQ(state.map.waterSet, 3);
    EXPECT_EQ(state.map.featureLevels, 0x21);
    EXPECT_FLOAT_EQ(state.water.spacing, 0.5f);
    EXPECT_EQ(state.water.Row(-160).runs[0].startMinutes, -100);
    ASSERT_EQ(state.features.mountainCount, 1);  // group 1; group 6 has no mountains
    EXPECT_EQ(state.features.mountainMarks[0].kind, 1);
    EXPECT_EQ(state.features.cityClusterCount, 2);  // city groups 1 and 6
    EXPECT_EQ(state.features.cityMarks.size(), 4u);
    // Group 1 fills marks 0 and 1 with its cluster of two, so mark 2 is the first of group 6,
    // written at P(5).
    EXPECT_EQ(state.features.cityMarks[2].point, P(5));

    EXPECT_EQ(RowFrom(25, 16, 35), "... just a moment; Loading Map Data");
    // The 35 characters of the message fill columns 16 to 50, so the progress number starts at
    // column 51.
    EXPECT_EQ(RowFrom(25, 51, 6), " 9000 ");
    EXPECT_TRUE(backend.toneHz.empty());
}

TEST_F(LoadMapTest, FailedLoadsChangeNothing)
{
    WriteMap("good.ks1", 3, 0x01, {{2000, {P(7), P(8)}}}, 5);
    WriteWater("water1D.1ks", -100);
    WriteMarks();
    ASSERT_EQ(LoadMap(screen, state, "good.ks1", 0), kLoadOk);
    const Snapshot before(state);

    // Files the other loads would read differently, to see they are not read.
    WriteWater("water5D.1ks", -200);
    ASSERT_TRUE(WriteBytesToFile("mountain.1ks", WriteMountainFile({})));

    MapFileContents bad;
    // Set 5 takes its grid from water5D.1ks. A load that read water before refusing the map would
    // move the first run from -100 to -200, and the emptied mountain file would likewise change
    // the mark count.
    bad.waterSet = 5;
    bad.featureLevels = 0xFF;
    bad.records = {{1000, {P(1)}}};
    auto badSignature = WriteMapFile(bad);
    // Flipping one bit shifts the signature's byte sum by 64, so it cannot match. Two changes that
    // cancel out would still pass.
    badSignature[25] ^= 0x40;
    ASSERT_TRUE(WriteBytesToFile("sig.ks1", badSignature));
    auto badStart = WriteMapFile(bad);
    // Byte 0 is the low byte of the data start, so 100 becomes 50, which points inside the header.
    badStart[0] = 50;
    ASSERT_TRUE(WriteBytesToFile("start.ks1", badStart));
    const auto whole = WriteMapFile(bad);
    // Exactly the header and nothing more: one byte below the smallest file accepted as a map.
    ASSERT_TRUE(WriteBytesToFile("short.ks1", std::span(whole).first(100)));
    std::filesystem::create_directory("dir.ks1");

    for (const char* name : {"missing.ks1", "sig.ks1", "start.ks1", "short.ks1", "dir.ks1"}) {
        EXPECT_EQ(LoadMap(screen, state, name, 0), kLoadIncompatible) << name;
        EXPECT_TRUE(Snapshot(state) == before) << name;
    }
    ASSERT_TRUE(WriteBytesToFile("big.ks1", WriteMapFile(bad)));
    // Set last because the hook stays in force for later loads. 100 bytes are less than the
    // 110-byte file alone, and the refusal must come before anything in the store is touched.
    state.freeMemory = [] { return int64_t{100}; };
    EXPECT_EQ(LoadMap(screen, state, "big.ks1", 0), kLoadNoMemory);
    EXPECT_TRUE(Snapshot(state) == before);
    EXPECT_TRUE(backend.toneHz.empty()) << "the caller beeps, not the loader";
}

TEST_F(LoadMapTest, MemoryCheckReusesTheSpaceOfTheLoadedMap)
{
    WriteMap("a.ks1", -1, 0, {{1000, std::vector<GlobePoint>(100, P(1))}});
    // 100 header bytes, 4 for code and count, 600 for the points and 1 trailing byte give 705. The
    // first load therefore needs 5705 free; the second gets the 705 back and needs 5000, so 4999
    // is one byte short.
    const int64_t length = DataFileLength("a.ks1");
    int64_t free = length + 5000;
    state.freeMemory = [&] { return free; };
    EXPECT_EQ(LoadMap(screen, state, "a.ks1", 0), kLoadOk) << "exactly enough";
    // The same map again needs only the margin, since it replaces itself.
    free = 5000;
    EXPECT_EQ(LoadMap(screen, state, "a.ks1", 0), kLoadOk);
    free = 4999;
    EXPECT_EQ(LoadMap(screen, state, "a.ks1", 0), kLoadNoMemory);
}

TEST_F(LoadMapTest, MagnificationLimitFromTheHeader)
{
    struct Case {
        float header;
        float expected;
    };
    // Values that are zero, negative, NaN or too small leave the limit at 3, 8 is taken as it is,
    // and 1e38 is cut to 1000. NaN has its own case because every ordered comparison with it is
    // false, so a plain "too small" test would let it through.
    for (const Case c : {Case{0, 3}, Case{-4, 3}, Case{std::numeric_limits<float>::quiet_NaN(), 3}, Case{0.01f, 3},
                         Case{8, 8}, Case{1e38f, 1000}}) {
        // Put back each round, since an unusable header value keeps the old limit and a leftover 8
        // would hide that.
        state.map.maxMagnification = 3;
        WriteMap("m.ks1", -1, 0, {}, c.header);
        ASSERT_EQ(LoadMap(screen, state, "m.ks1", 0), kLoadOk);
        EXPECT_FLOAT_EQ(state.map.maxMagnification, c.expected) << c.header;
    }
}

TEST_F(LoadMapTest, SecondMapReplacesEveryClass)
{
    WriteMap("a.ks1", -1, 0x01, {{1000, {P(1)}}, {5000, {P(2)}}});
    WriteMap("b.ks1", -1, 0, {{5000, {P(3), P(4)}}});
    WriteMarks();
    ASSERT_EQ(LoadMap(screen, state, "a.ks1", 0), kLoadOk);
    ASSERT_EQ(state.features.mountainCount, 1);
    ASSERT_EQ(LoadMap(screen, state, "B.KS1", 0), kLoadOk) << "found whatever the case";
    EXPECT_EQ(state.map.Class(LineClass::CoastA).segmentCount, 0);
    EXPECT_TRUE(state.map.Class(LineClass::CoastA).points.empty());
    EXPECT_EQ(state.map.Class(LineClass::Country).points, (std::vector<GlobePoint>{P(3), P(4)}));
    // Feature levels 0: no marks even though both files are there.
    EXPECT_EQ(state.features.mountainCount, 0);
    EXPECT_EQ(state.features.cityClusterCount, 0);
    EXPECT_TRUE(state.features.cityMarks.empty());

    // Mark files gone: the marks loaded before stay.
    ASSERT_EQ(LoadMap(screen, state, "a.ks1", 0), kLoadOk);
    // One file is missing and the other has no bytes; both count as gone. Map b has feature levels
    // 0, which would clear the marks if the files could be read. The key script is empty, so a
    // wait for a key would throw ProgramExit.
    std::filesystem::remove("mountain.1ks");
    ASSERT_TRUE(WriteBytesToFile("cities.1ks", {}));
    ASSERT_EQ(LoadMap(screen, state, "b.ks1", 0), kLoadOk);
    EXPECT_EQ(state.features.mountainCount, 1);
    EXPECT_EQ(state.features.cityClusterCount, 1);
}

TEST_F(LoadMapTest, WaterGridFollowsTheWaterSet)
{
    // Sets 3 and 4 share this file. Rewriting it with a new marker between loads shows whether a
    // load read it again or kept the grid in memory.
    WriteWater("water1D.1ks", -1);
    WriteMap("s3.ks1", 3, 0, {});
    WriteMap("s3b.ks1", 3, 0, {});
    WriteMap("s4.ks1", 4, 0, {});
    WriteMap("none.ks1", -1, 0, {});
    WriteMap("s30.ks1", 30, 0, {});

    ASSERT_EQ(LoadMap(screen, state, "s3.ks1", 0), kLoadOk);
    EXPECT_EQ(state.water.Row(-160).runs[0].startMinutes, -1);
    WriteWater("water1D.1ks", -2);
    ASSERT_EQ(LoadMap(screen, state, "s3b.ks1", 0), kLoadOk);
    EXPECT_EQ(state.water.Row(-160).runs[0].startMinutes, -1) << "same set: not read again";
    ASSERT_EQ(LoadMap(screen, state, "s4.ks1", 0), kLoadOk);
    EXPECT_EQ(state.water.Row(-160).runs[0].startMinutes, -2) << "other set, same file: read again";
    WriteWater("water1D.1ks", -3);
    // Neither -1 nor 30 names a grid: the old one stays, no key is asked for, and the limit
    // remains 3 instead of dropping to 2 as it does when a water file is missing.
    for (const char* name : {"none.ks1", "s30.ks1"}) {
        ASSERT_EQ(LoadMap(screen, state, name, 0), kLoadOk);
        EXPECT_EQ(state.water.Row(-160).runs[0].startMinutes, -2) << name;
        EXPECT_FLOAT_EQ(state.map.maxMagnification, 3) << name;
    }
    EXPECT_EQ(backend.polls, 0);
}

TEST_F(LoadMapTest, MissingOrDamagedWaterFileWarnsAndCapsTheMagnification)
{
    WriteWater("water1D.1ks", -1);
    WriteMap("first.ks1", 0, 0, {}, 10);
    ASSERT_EQ(LoadMap(screen, state, "first.ks1", 0), kLoadOk);

    struct Case {
        const char* map;
        int16_t set;
        const char* message;
    };
    ASSERT_TRUE(WriteBytesToFile("water10D.1ks", std::vector<uint8_t>(8, 0)));  // too short for its head
    for (const Case& c : {Case{"w5.ks1", 5, "WARNING: File water5D.1ks NOT FOUND! "},
                          Case{"w10.ks1", 10, "WARNING: File water10D.1ks IS DAMAGED! "}}) {
        WriteMap(c.map, c.set, 0, {{1000, {P(1)}}}, 10);
        // Two keys are queued so that the one left over proves the warning waits exactly once.
        backend.keys = {"x", "y"};
        ASSERT_EQ(LoadMap(screen, state, c.map, 0), kLoadOk) << c.map;
        EXPECT_EQ(backend.keys.size(), 1u) << "one key consumed";
        // The header asks for 10, but without its own grid the map is held to 2. Its lines and
        // water set are still taken over, so only the grid remains from the first map.
        EXPECT_FLOAT_EQ(state.map.maxMagnification, 2) << c.map;
        EXPECT_EQ(state.map.waterSet, c.set);
        EXPECT_EQ(state.water.Row(-160).runs[0].startMinutes, -1) << "grid unchanged";
        EXPECT_EQ(state.map.Class(LineClass::CoastA).segmentCount, 1);
        EXPECT_EQ(RowFrom(25, 1, static_cast<int>(std::string(c.message).size())), c.message);
    }
}

TEST_F(LoadMapTest, FreeMemoryIsCappedAndShrinksWithTheDataLists)
{
    const int64_t ceiling = 8 * 1024 * 1024;
    const int64_t empty = FreeDataMemory(state, 0);
    EXPECT_GT(empty, 0);
    EXPECT_LE(empty, ceiling - DataListBytes(state, 0));

    state.map.Class(LineClass::River).points.assign(100000, GlobePoint{});
    // 100000 points of three 16-bit coordinates take 600000 bytes; the other lists may add to
    // that.
    EXPECT_GE(DataListBytes(state, 0), 600000);
    EXPECT_LE(FreeDataMemory(state, 0), ceiling - DataListBytes(state, 0));
    // The lists the layers above keep come out of the same budget.
    EXPECT_EQ(DataListBytes(state, 70000), DataListBytes(state, 0) + 70000);

    // The hook's answer is returned unchanged: neither the ceiling nor the river points still in
    // the store reduce it.
    state.freeMemory = [] { return int64_t{42}; };
    EXPECT_EQ(FreeDataMemory(state, 0), 42);
}

// A reader takes a file up to the most its format holds: a valid file
// padded to exactly that size loads, one byte more is refused whole and
// the marks or the grid loaded before stay.
TEST_F(LoadMapTest, FilesOfExactlyTheirSizeLimitLoadAndOneByteMoreIsRefused)
{
    struct Case {
        const char* file;
        size_t limit;
        std::function<void()> load;
        std::function<bool()> loaded;
        // Resets what loaded() looks at. A refused file keeps the earlier data, so without this
        // the oversized round would still see the marks or grid of the round before.
        std::function<void()> forget;
    };
    const std::vector<Case> cases = {
        {"mountain.1ks", kMaxMountainFileBytes, [&] { LoadMountainMarks(screen, state); },
         [&] { return !state.features.mountainMarks.empty(); }, [&] { state.features.mountainMarks.clear(); }},
        {"cities.1ks", kMaxCitiesFileBytes, [&] { LoadCityMarks(screen, state); },
         [&] { return !state.features.cityMarks.empty(); }, [&] { state.features.cityMarks.clear(); }},
        {"water1D.1ks", kMaxWaterFileBytes, [&] { LoadWaterGrid(screen, state, 1); },
         [&] { return state.water.Row(-160).runs[0].startMinutes == -100; },
         [&] { state.water.Row(-160).runs[0].startMinutes = 0; }},
    };
    // The mark loaders are called directly here, with no map header to supply the levels; at 0
    // they would select no groups and loaded() could not become true.
    state.map.featureLevels = 0x21;
    WriteMarks();
    WriteWater("water1D.1ks", -100);
    for (const Case& c : cases) {
        // Read once before the loop, because each round overwrites the file with a padded copy.
        const auto valid = ReadDataFile(c.file, c.limit).bytes;
        ASSERT_FALSE(valid.empty()) << c.file;
        for (const size_t size : {c.limit, c.limit + 1}) {
            std::vector<uint8_t> padded = valid;
            padded.resize(size, 0);
            ASSERT_TRUE(WriteBytesToFile(c.file, padded));
            c.forget();
            // Assigned afresh each round: the refused file uses up the key, while the accepted one
            // may leave it.
            backend.keys = {"x"};  // for the warning
            c.load();
            EXPECT_EQ(c.loaded(), size == c.limit) << c.file << " of " << size << " bytes";
        }
    }
}
