/*
 * Checks how the name code file is read, written and loaded at start-up. An empty line separates
 * groups, and a name's code is its place in the table, counted from 1 across the groups; code 0
 * stands for no name. Parsing gives either a table or a problem text, and loading turns a problem
 * into a message on the text screen followed by ProgramExit.
 */
#include "places/name_code_file.h"

#include <gtest/gtest.h>

#include "mapdata/data_file.h"
#include "tests/mapdata/mapdata_fixture.h"

TEST(NameCodeFile, CodesAndGroupsInFileOrder)
{
    const auto parse = ParseNameCodes("\r\nFrance\r\nSpain\r\n\r\nBrazil\r\n");
    ASSERT_TRUE(parse.table);
    const NameCodeTable& t = *parse.table;
    EXPECT_EQ(t.names, (std::vector<std::string>{"", "France", "Spain", "Brazil"}));
    // Each number is the code of a group's first name: France is 1, Spain 2 and, after the second
    // separator, Brazil 3. Groups the file does not have stay 0.
    EXPECT_EQ(t.groups, (std::array<int, 5>{1, 3, 0, 0, 0}));
    EXPECT_EQ(GroupBit(t, 1), 1);
    EXPECT_EQ(GroupBit(t, 2), 1);
    EXPECT_EQ(GroupBit(t, 3), 16);
    EXPECT_EQ(t.Name(0), "");
    EXPECT_EQ(t.Name(4), "");
}

TEST(NameCodeFile, LineEndingsSeparatorsAndEmptyNames)
{
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> names;
        std::array<int, 5> groups;
    };
    // In the third row the second empty line opens group 2, so the empty line after it becomes the
    // name with code 2, and B gets 3.
    const Case cases[] = {
        {"no separators", "A\r\nB", {"", "A", "B"}, {0, 0, 0, 0, 0}},
        {"bare line feeds", "\nA\nB\n", {"", "A", "B"}, {1, 0, 0, 0, 0}},
        // The line after a separator is a name even when it is empty.
        {"two separators in a row", "\r\nA\r\n\r\n\r\nB\r\n", {"", "A", "", "B"}, {1, 2, 0, 0, 0}},
        {"five groups",
         "\r\nA\r\n\r\nB\r\n\r\nC\r\n\r\nD\r\n\r\nE\r\n",
         {"", "A", "B", "C", "D", "E"},
         {1, 2, 3, 4, 5}},
        {"empty file", "", {""}, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const auto parse = ParseNameCodes(c.text);
        ASSERT_TRUE(parse.table) << c.what << ": " << parse.problem;
        EXPECT_EQ(parse.table->names, c.names) << c.what;
        EXPECT_EQ(parse.table->groups, c.groups) << c.what;
    }
    // The writer makes what the reader reads.
    const auto written = ParseNameCodes(WriteNameCodes({{"France", "Spain"}, {"Brazil"}}));
    ASSERT_TRUE(written.table);
    EXPECT_EQ(written.table->names, (std::vector<std::string>{"", "France", "Spain", "Brazil"}));
    EXPECT_EQ(written.table->groups, (std::array<int, 5>{1, 3, 0, 0, 0}));
}

TEST(NameCodeFile, FilesBreakingTheLimitsAreRefused)
{
    // 255 names use up the codes that fit in a byte, 1 to 255; one more line turns the accepted
    // text into a refused one.
    std::string names255, names256;
    for (int i = 0; i < 255; ++i) names255 += "N" + std::to_string(i) + "\r\n";
    names256 = names255 + "Last\r\n";
    EXPECT_TRUE(ParseNameCodes(names255).table);
    struct Case {
        const char* what;
        std::string text;
    };
    const Case refused[] = {
        {"256 names", names256},
        {"six separators", "\r\nA\r\n\r\nB\r\n\r\nC\r\n\r\nD\r\n\r\nE\r\n\r\nF\r\n"},
        {"ends with a separator", "\r\nA\r\n\r\n"},
        {"a name of 61 characters", "\r\n" + std::string(61, 'x') + "\r\n"},
    };
    for (const Case& c : refused) {
        const auto parse = ParseNameCodes(c.text);
        EXPECT_FALSE(parse.table) << c.what;
        EXPECT_FALSE(parse.problem.empty()) << c.what;
    }
    EXPECT_TRUE(ParseNameCodes("\r\n" + std::string(60, 'x') + "\r\n").table);
}

class LoadNameCodesTest : public MapDataTest {};

TEST_F(LoadNameCodesTest, ReadsTheFileWhateverItsCase)
{
    ASSERT_TRUE(WriteTextToFile("NAMECODE.1KS", WriteNameCodes({{"France"}})));
    EXPECT_EQ(LoadNameCodes(screen).Name(1), "France");
}

TEST_F(LoadNameCodesTest, MissingOrInvalidFileEndsStartUpNamingTheFile)
{
    // The run without the file must come first, since the file written for the second run stays.
    for (bool present : {false, true}) {
        if (present) {
            ASSERT_TRUE(WriteTextToFile("namecode.1ks", "\r\nA\r\n\r\n"));
        }
        // Starting in graphics mode proves that the exit itself goes back to text mode, where the
        // message can be read.
        screen.SetScreenMode(ScreenMode::Graphics);
        try {
            LoadNameCodes(screen);
            FAIL() << "no exit";
        } catch (const ProgramExit& e) {
            EXPECT_EQ(e.status, 1);
        }
        EXPECT_EQ(screen.Mode(), ScreenMode::Text);
        const auto& row = screen.VisibleText()[0];
        const std::string text(row.begin(), row.end());
        EXPECT_NE(text.find("namecode.1ks"), std::string::npos) << text;
        EXPECT_NE(text.find(present ? "empty line" : "not found"), std::string::npos) << text;
        // The cursor goes home so that the second message lands in the top row again, the row read
        // above.
        screen.Locate(1, 1);
    }
}
