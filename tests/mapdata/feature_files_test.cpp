/*
 * Builds water, mountain and city files in memory with the project's writers, parses the bytes and
 * compares the result with what went in. For damaged input, a test first writes a good file, then
 * overwrites 16-bit fields with PatchI16 or hands the parser a shortened span. The offsets in
 * those cases therefore follow the layout the writers produce and must change with it. Mark and
 * Marks number their records, so that a parsed mark shows which group and place it came from.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "mapdata/mark_files.h"
#include "mapdata/water_file.h"

namespace {

// The kind keeps only the low 8 bits of the number, so Mark(300) has kind 44; the point's first
// coordinate holds the full number up to 32767.
MarkRecord Mark(int i) { return {static_cast<uint8_t>(i), {static_cast<int16_t>(i), 2, 3}}; }

std::vector<MarkRecord> Marks(int from, int count)
{
    std::vector<MarkRecord> m;
    for (int i = 0; i < count; ++i) m.push_back(Mark(from + i));
    return m;
}

// Stores the value low byte first and leaves the length alone; both bytes at the offset must
// already exist. -3 becomes FD FF.
void PatchI16(std::vector<uint8_t>& bytes, size_t at, int16_t v)
{
    bytes[at] = static_cast<uint8_t>(v & 0xFF);
    bytes[at + 1] = static_cast<uint8_t>((static_cast<uint16_t>(v) >> 8) & 0xFF);
}

}  // namespace

TEST(WaterFile, NamesBySet)
{
    // A set number between two steps takes the file of the step below: 4 gives 1D, 14 gives 10D
    // and 29 gives 20D. Outside 0 to 29 the name is empty.
    const std::pair<int, const char*> cases[] = {{0, "water1D.1ks"},
                                                 {4, "water1D.1ks"},
                                                 {5, "water5D.1ks"},
                                                 {14, "water10D.1ks"},
                                                 {15, "water15D.1ks"},
                                                 {20, "water20D.1ks"},
                                                 {29, "water20D.1ks"},
                                                 {30, ""},
                                                 {-1, ""}};
    for (const auto& [set, name] : cases) EXPECT_EQ(WaterFileName(set), name) << set;
}

TEST(WaterFile, RoundTripFillsSlotsFromMinus160)
{
    WaterFileContents c;
    c.spacing = 0.5f;
    // With spacing 0.5, latitudes -80 to 80 take 321 rows, which go into slots -160 to 160. Only
    // the first and last get runs, so slot 0 in the middle must come out empty.
    c.rows.resize(321);
    c.rows[0] = {{-10800, -600}, {600, 10800}};
    c.rows[320] = {{-60, 60}};
    const auto grid = ParseWaterFile(WriteWaterFile(c));
    ASSERT_TRUE(grid);
    EXPECT_FLOAT_EQ(grid->spacing, 0.5f);
    EXPECT_EQ(grid->Row(-160).runCount, 2);
    EXPECT_EQ(grid->Row(-160).runs[1].startMinutes, 600);
    EXPECT_EQ(grid->Row(-160).runs[1].endMinutes, 10800);
    EXPECT_EQ(grid->Row(160).runCount, 1);
    EXPECT_EQ(grid->Row(160).runs[0].startMinutes, -60);
    EXPECT_EQ(grid->Row(0).runCount, 0);
}

TEST(WaterFile, RowsStopAtLatitude80AndAtTheLastSlot)
{
    struct Case {
        // Rows fill consecutive slots from -160 whatever the spacing. At spacing 1, the 161 usable
        // rows therefore end at slot -160 + 160 = 0, and at 0.5 the 321 rows end at slot 160.
        float spacing;
        int rowsInFile;
        int lastFilledSlot;  // slot of the last row read
    };
    // Spacing 1: rows for -80..80 are 161; the 162nd would lie at 81.
    // Spacing 0.5: rows beyond the 321st are not read.
    for (const Case c : {Case{1.0f, 170, 0}, Case{0.5f, 330, 160}}) {
        WaterFileContents w;
        w.spacing = c.spacing;
        w.rows.assign(c.rowsInFile, {{1, 2}});
        const auto grid = ParseWaterFile(WriteWaterFile(w));
        ASSERT_TRUE(grid) << c.spacing;
        EXPECT_EQ(grid->Row(c.lastFilledSlot).runCount, 1) << c.spacing;
        // After the last slot there is no next one to look at, so this check is left out for
        // spacing 0.5.
        if (c.lastFilledSlot < kWaterRowMax) {
            EXPECT_EQ(grid->Row(c.lastFilledSlot + 1).runCount, 0) << c.spacing;
        }
    }
}

TEST(WaterFile, UnusableAndDamagedFiles)
{
    // A spacing no water set has (rows closer than the slots, a single row,
    // none at all), or no room for the head: unusable.
    for (float spacing : {0.0f, -0.5f, 0.25f, 1e-30f, 160.5f, std::numeric_limits<float>::quiet_NaN(),
                          std::numeric_limits<float>::infinity()}) {
        WaterFileContents w;
        w.spacing = spacing;
        w.rows.assign(3, {{1, 2}});
        EXPECT_FALSE(ParseWaterFile(WriteWaterFile(w))) << spacing;
    }
    WaterFileContents ok;
    ok.rows = {{{1, 2}}, {{3, 4}}};
    const auto bytes = WriteWaterFile(ok);
    // The head takes 12 bytes. A file of just the head is usable and has no rows; one byte less is
    // not.
    EXPECT_FALSE(ParseWaterFile(std::span(bytes).first(11)));
    EXPECT_TRUE(ParseWaterFile(std::span(bytes).first(12)));

    // Cut inside the second row: the first is kept, the second stays empty.
    for (size_t cut = 12 + 8 + 1; cut < bytes.size(); ++cut) {
        const auto grid = ParseWaterFile(std::span(bytes).first(cut));
        ASSERT_TRUE(grid);
        EXPECT_EQ(grid->Row(-160).runCount, 1);
        EXPECT_EQ(grid->Row(-159).runCount, 0);
    }

    // More than 14 runs: the first 14 are kept and the next row is still
    // read from its own place. A negative count ends the rows.
    WaterFileContents many;
    std::vector<WaterRun> runs;
    for (int i = 0; i < 20; ++i) runs.push_back({static_cast<int16_t>(i), static_cast<int16_t>(i + 1)});
    many.rows = {runs, {{-5, 5}}, {{7, 8}}, {{9, 10}}};
    auto manyBytes = WriteWaterFile(many);
    // Head, first row with all 20 runs, then second row with one run: the third row starts at byte
    // 104. Its run count lies 2 bytes further on.
    const size_t thirdRow = 12 + 4 + 20 * 4 + 4 + 4;
    PatchI16(manyBytes, thirdRow + 2, -3);
    const auto grid = ParseWaterFile(manyBytes);
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->Row(-160).runCount, 14);
    EXPECT_EQ(grid->Row(-160).runs[13].startMinutes, 13);
    EXPECT_EQ(grid->Row(-159).runCount, 1);
    EXPECT_EQ(grid->Row(-159).runs[0].startMinutes, -5);
    // The fourth row is intact in the file, but the negative count before it stops the reading, so
    // its slot is empty too.
    EXPECT_EQ(grid->Row(-158).runCount, 0);
    EXPECT_EQ(grid->Row(-157).runCount, 0);
}

TEST(MountainFile, GroupsByFeatureLevelBitsInFileOrder)
{
    MountainFileContents c;
    // Group g holds g + 1 marks numbered from 10 * g, so both the size and the values tell the
    // groups apart. Levels 0x14 have bits 2 and 4 set and select 3 + 5 = 8 marks, 20 to 22 and
    // then 40 to 44.
    for (int g = 0; g < kMountainGroups; ++g) c.groups[g] = Marks(10 * g, g + 1);
    const auto bytes = WriteMountainFile(c);
    struct Case {
        uint8_t levels;
        std::vector<int> groups;
    };
    for (const Case& k :
         {Case{0, {}}, Case{0x01, {0}}, Case{0x14, {2, 4}}, Case{0xFF, {0, 1, 2, 3, 4}}, Case{0x20, {}}}) {
        std::vector<MarkRecord> expected;
        for (int g : k.groups) expected.insert(expected.end(), c.groups[g].begin(), c.groups[g].end());
        const auto got = ParseMountainFile(bytes, k.levels);
        ASSERT_EQ(got.size(), expected.size()) << int(k.levels);
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].kind, expected[i].kind);
            EXPECT_EQ(got[i].point, expected[i].point);
        }
    }
}

TEST(MountainFile, DirectoryPointingOutsideTheFile)
{
    MountainFileContents c;
    c.groups[0] = Marks(0, 2);
    c.groups[1] = Marks(10, 3);
    const auto good = WriteMountainFile(c);
    struct Case {
        const char* what;
        size_t at;
        int16_t value;
        size_t expected;  // marks of groups 1 and 2
    };
    const size_t size = good.size();
    // The directory starts at byte 2 with a position and a count for each group, so offsets 2 and
    // 4 belong to the first group and 8 is the second's count. Positions count from 1, which makes
    // 0 invalid and size + 1 the first one past the end. A bad first entry loses its 2 marks and
    // leaves 3; a count that is too large is cut to the records present, so all 5 remain.
    for (const Case& k : {Case{"position 0", 2, 0, 3}, Case{"negative position", 2, -5, 3},
                          Case{"position past end", 2, static_cast<int16_t>(size + 1), 3},
                          Case{"negative count", 4, -1, 3}, Case{"huge count", 8, 32767, 5}}) {
        auto bytes = good;
        PatchI16(bytes, k.at, k.value);
        EXPECT_EQ(ParseMountainFile(bytes, 0x03).size(), k.expected) << k.what;
    }
    // A file cut inside its directory or its records keeps whole records.
    EXPECT_EQ(ParseMountainFile(std::span(good).first(size - 1), 0x03).size(), 4u);
    // Five bytes end in the middle of the first group's count, so no entry can be used.
    EXPECT_EQ(ParseMountainFile(std::span(good).first(5), 0x03).size(), 0u);
}

TEST(CitiesFile, RoundTripAndGroupSelection)
{
    CitiesFileContents c;
    // Clusters of 1 and 2 use up the 3 marks of each group. Seven groups thus give 14 sizes and 21
    // marks, and mark 3 of the joined list is the first of the second group.
    for (int g = 0; g < 7; ++g) c.groups.push_back({{1, 2}, Marks(10 * g, 3)});
    const auto bytes = WriteCitiesFile(c);

    const auto all = ParseCitiesFile(bytes, 0xFF);
    EXPECT_EQ(all.clusterSizes.size(), 14u);
    ASSERT_EQ(all.marks.size(), 21u);
    EXPECT_EQ(all.marks[3].point, Mark(10).point);

    // Bit 5 alone: no mountains exist there, but city group 6 does.
    const auto sixth = ParseCitiesFile(bytes, 0x20);
    EXPECT_EQ(sixth.clusterSizes, (std::vector<uint8_t>{1, 2}));
    ASSERT_EQ(sixth.marks.size(), 3u);
    EXPECT_EQ(sixth.marks[0].point, Mark(50).point);
    EXPECT_TRUE(ParseCitiesFile(bytes, 0).marks.empty());
}

TEST(CitiesFile, ClusterSizesAlwaysMatchTheRecordsKept)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> sizes;
        int records;
        std::vector<uint8_t> keptSizes;
    };
    // The sizes divide the joined list of marks, so one size too many or too few would shift the
    // clusters after it. With sizes 2 and 3 but 4 records, the first cluster takes 2; the second
    // finds only 2 of its 3, so it is dropped together with them.
    const Case cases[] = {
        {"sizes add up", {2, 1}, 3, {2, 1}},
        {"sizes ask for more records than exist", {2, 3}, 4, {2}},
        {"records beyond the clusters", {1}, 3, {1}},
        {"empty cluster", {0, 2}, 2, {2}},
    };
    for (const Case& k : cases) {
        CitiesFileContents c;
        c.groups = {{k.sizes, Marks(0, k.records)}, {{1}, Marks(100, 1)}};
        const auto got = ParseCitiesFile(WriteCitiesFile(c), 0x03);
        std::vector<uint8_t> expectedSizes = k.keptSizes;
        // The intact second group adds its single cluster of size 1 after whatever the first one
        // keeps.
        expectedSizes.push_back(1);
        EXPECT_EQ(got.clusterSizes, expectedSizes) << k.what;
        size_t sum = 0;
        for (uint8_t s : got.clusterSizes) sum += s;
        ASSERT_EQ(got.marks.size(), sum) << k.what;
        // The second group's cluster still starts at its own record.
        EXPECT_EQ(got.marks.back().point, Mark(100).point) << k.what;
    }
}

TEST(CitiesFile, BadCountsAndPositions)
{
    CitiesFileContents c;
    c.groups = {{{2}, Marks(0, 2)}};
    const auto good = WriteCitiesFile(c);
    struct Case {
        const char* what;
        size_t at;
        int16_t value;
        size_t marks;
    };
    for (const Case& k : {Case{"negative group count", 2, -1, 0}, Case{"sizes outside", 4, 32000, 0},
                          Case{"negative clusters", 6, -2, 0}, Case{"records outside", 8, 32000, 0},
                          Case{"negative records", 12, -1, 0}}) {
        auto bytes = good;
        PatchI16(bytes, k.at, k.value);
        EXPECT_EQ(ParseCitiesFile(bytes, 0xFF).marks.size(), k.marks) << k.what;
    }
    // The only cluster needs both records, so losing even the last byte of the file leaves it
    // incomplete and no mark is kept.
    for (size_t cut = 0; cut < good.size(); ++cut)
        EXPECT_TRUE(ParseCitiesFile(std::span(good).first(cut), 0xFF).marks.empty()) << cut;
}

TEST(MarkFiles, AtMost32767MarksAndClusters)
{
    // Five directory entries pointing at the same 9000 records: 45000 marks
    // asked for, 32767 kept.
    MountainFileContents m;
    m.groups[0] = Marks(0, 9000);
    auto bytes = WriteMountainFile(m);
    for (int g = 0; g < kMountainGroups; ++g) {
        // The count and five entries of 4 bytes take 2 + 5 * 4 = 22 bytes, so the first record is
        // at position 23, counted from 1.
        PatchI16(bytes, 2 + 4 * g, 23);
        PatchI16(bytes, 4 + 4 * g, 9000);
    }
    EXPECT_EQ(ParseMountainFile(bytes, 0x1F).size(), 32767u);

    CitiesFileContents c;
    // Two groups of 20000 clusters with one mark each make 40000 of both. The second group is cut
    // after 12767, and sizes and marks must stop at the same place to stay matched.
    c.groups = {{std::vector<uint8_t>(20000, 1), Marks(0, 20000)}, {std::vector<uint8_t>(20000, 1), Marks(0, 20000)}};
    const auto cities = ParseCitiesFile(WriteCitiesFile(c), 0x03);
    EXPECT_EQ(cities.clusterSizes.size(), 32767u);
    EXPECT_EQ(cities.marks.size(), 32767u);
}
