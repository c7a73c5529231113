/*
 * Checks how data files are looked up by name without regard to case, and how parts of them are
 * read. The pattern test works on strings alone; the fixture tests create real files under
 * relative names and then search, count and read them. The lookup test builds on its own earlier
 * steps, so its counts depend on which files exist at that point.
 */
#include "mapdata/data_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "mapdata/map_file_list.h"
#include "tests/mapdata/mapdata_fixture.h"

TEST(DataFile, PatternsIgnoreCase)
{
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // A pattern has to cover the whole name, so "a.ks10" fails "*.ks1". The star may stand for
    // nothing, as in ".ks1", while the question mark takes exactly one character.
    const Case cases[] = {{"WORLD50A.KS1", "*.ks1", true}, {"world50a.ks1", "WORLD50A.KS1", true},
                          {"a.ks1", "*.ks1", true},        {"a.ks10", "*.ks1", false},
                          {"aks1", "*.ks1", false},        {"x.KS1", "?.ks1", true},
                          {"xy.ks1", "?.ks1", false},      {".ks1", "*.ks1", true},
                          {"map.1ks", "*.ks1", false},     {"a.b.ks1", "*.ks1", true}};
    for (const Case& c : cases) EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

class DataFileDir : public MapDataTest {};

TEST_F(DataFileDir, FindsFilesWhateverTheirCaseOnlyRegularOnes)
{
    ASSERT_TRUE(WriteTextToFile("World50A.Ks1", "abc"));
    ASSERT_TRUE(WriteTextToFile("b.ks1", "x"));
    // Both names fit "*.ks1", yet a folder and a link without a target must be neither found nor
    // counted.
    std::filesystem::create_directory("DIR.KS1");
    std::filesystem::create_symlink("missing-target", "dangling.ks1");

    EXPECT_EQ(FindDataFile("world50a.ks1"), "World50A.Ks1");
    EXPECT_EQ(FindDataFile("WORLD50A.KS1"), "World50A.Ks1");
    EXPECT_EQ(DataFileLength("WORLD50A.KS1"), 3);
    EXPECT_EQ(DataFileLength("nothing.ks1"), 0);
    EXPECT_FALSE(FindDataFile("dir.ks1"));
    EXPECT_EQ(ReadDataFile("dangling.ks1", 10).status, DataFileStatus::Missing);
    EXPECT_FALSE(std::filesystem::exists("nothing.ks1")) << "probing created a file";

    // The list is sorted and in upper case, unlike the names on disk, which FindDataFile returns
    // as they are spelled.
    EXPECT_EQ(FindFiles("*.ks1"), (std::vector<std::string>{"B.KS1", "WORLD50A.KS1"}));
    // Twins in all but case keep their own names, one entry each.
    ASSERT_TRUE(WriteTextToFile("Twin.ks1", "1"));
    // This needs a file system that tells case apart; otherwise the second write would replace the
    // first file.
    ASSERT_TRUE(WriteTextToFile("TWIN.KS1", "2"));
    EXPECT_EQ(FindFiles("t*.ks1"), (std::vector<std::string>{"TWIN.KS1", "Twin.ks1"}));
    EXPECT_EQ(FindDataFile("Twin.ks1"), "Twin.ks1");
    // With the twins gone, World50A.Ks1 and b.ks1 are the two files the next count expects.
    std::filesystem::remove("Twin.ks1");
    std::filesystem::remove("TWIN.KS1");
    EXPECT_EQ(CountFiles("*.KS1"), 2);
    EXPECT_EQ(CountFiles("world50a.ks1"), 1);
    EXPECT_EQ(CountFiles("dir.ks1"), 0);

    // Two names differing only in case are two files.
    ASSERT_TRUE(WriteTextToFile("world50a.ks1", "d"));
    EXPECT_EQ(CountFiles("world50a.ks1"), 2);
    // An exact spelling wins over World50A.Ks1, which matches only when case is ignored.
    EXPECT_EQ(FindDataFile("world50a.ks1"), "world50a.ks1");
}

TEST_F(DataFileDir, RangesStopAtTheEnd)
{
    ASSERT_TRUE(WriteTextToFile("t.bin", "0123456789"));
    EXPECT_EQ(ReadDataFileRange("t.bin", 4, 3), (std::vector<uint8_t>{'4', '5', '6'}));
    // Bytes 8 to 12 are asked for, but the file ends after byte 9, so two come back.
    EXPECT_EQ(ReadDataFileRange("t.bin", 8, 5).size(), 2u);
    EXPECT_TRUE(ReadDataFileRange("t.bin", 40, 5).empty());
    EXPECT_TRUE(ReadDataFileRange("none.bin", 0, 5).empty());
}
