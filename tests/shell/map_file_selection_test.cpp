/*
 * The map file list is called directly on small map files written to the current directory. The
 * keys are queued in the test backend, which keeps the text page as it stood when each key was
 * read, so a test can follow the pointer and the messages key by key after the list has closed.
 * Which file was loaded is told by the x of the first coast point, and a failed load must leave
 * that point and the current name as they were.
 */
#include "shell/map_file_selection.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "mapdata/data_file.h"
#include "mapdata/map_file.h"
#include "mapdata/map_loader.h"
#include "screen/keys.h"
#include "shell/program_state.h"
#include "tests/mapdata/mapdata_fixture.h"

namespace {

// The map holds a single coast line of one point. Giving each file its own firstX lets a test
// recognise the loaded map by its data and not only by its name.
void WriteMap(const std::string& name, const std::string& title, int16_t firstX = 1)
{
    MapFileContents c;
    c.waterSet = -1;
    c.title = title;
    c.records = {{1000, {{firstX, 0, 0}}}};
    ASSERT_TRUE(WriteBytesToFile(name, WriteMapFile(c)));
}

// Two digits keep the order of names the order of numbers; without the zero m10 would sort before
// m2.
std::string Name(int i)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "m%02d.ks1", i);
    return buf;
}

}  // namespace

class SelectMapFileTest : public MapDataTest {
protected:
    ProgramState program{screen};

    // Runs the list with the keys; true when it ended the program.
    bool Select(std::string& current, std::deque<std::string> keys)
    {
        // The queue is replaced, not extended, while the recorded pages and tones go on growing; a
        // test that calls this twice clears them in between.
        backend.keys = std::move(keys);
        try {
            SelectMapFile(program, current);
        } catch (const ProgramExit&) {
            return true;
        }
        // A list that closed too early would leave keys unread. The check is skipped when the
        // program ended, since that path returns above.
        EXPECT_TRUE(backend.keys.empty()) << "keys left over";
        return false;
    }
    // Row (2 to 23) holding the pointer when the key of poll `poll` was read.
    int PointerRow(size_t poll) const
    {
        // 0 means no pointer and -1 more than one, so a pointer left behind on its old row fails
        // the comparison. Rows count from 1 but the page's indices from 0: index 1 is the second
        // column. 0x10 is the right-pointing triangle of code page 437.
        int found = 0;
        for (int row = 2; row <= 23; ++row)
            if (backend.seen.at(poll)[row - 1][1] == 0x10) found = found ? -1 : row;
        return found;
    }
};

TEST_F(SelectMapFileTest, FrameListAndPreselectionOf25Files)
{
    // Three files more than the 22 rows between the frame lines can show.
    for (int i = 1; i <= 25; ++i) WriteMap(Name(i), "Title " + std::to_string(i));
    std::filesystem::create_directory("ZDIR.KS1");
    program.store.freeMemory = [] { return int64_t{654321}; };
    // Differs from the 1 used while listing, so that the return to it can be seen at the end.
    program.classColour[8] = 3;
    screen.SetScreenMode(ScreenMode::Graphics);

    std::string current = "M24.KS1";  // beyond the 22 listed
    EXPECT_FALSE(Select(current, {KeyEsc}));
    EXPECT_EQ(current, "M24.KS1");
    EXPECT_EQ(program.store.map.mapFileSize, 0) << "Esc loads nothing";

    const Screen::TextRows& shown = backend.seen.at(0);
    std::string top = RowFrom(shown, 1, 1, 80);
    // The parts add up to the full row: 1 + 15 + 1 + 14 + 24 for the title + 24 + 1 = 80. The tee
    // falls in column 17, where the rows below have their divider.
    EXPECT_EQ(top, "\xD5" + std::string(15, '\xCD') + "\xD1" + std::string(14, '\xCD') + " KESTRAN MAP DATA FILES " +
                       std::string(24, '\xCD') + "\xB8");
    EXPECT_EQ(RowFrom(shown, 24, 1, 27), "\xC0" + std::string(15, '\xC4') + "\xC1" + " Free Mem:");
    EXPECT_EQ(RowFrom(shown, 24, 28, 8), " 654321 ");
    EXPECT_EQ(RowFrom(shown, 24, 80, 1), "\xD9");
    for (int row = 2; row <= 23; ++row) {
        EXPECT_EQ(RowFrom(shown, row, 1, 1), "\xB3");
        EXPECT_EQ(RowFrom(shown, row, 17, 1), "\xB3");
        EXPECT_EQ(RowFrom(shown, row, 80, 1), "\xB3");
    }
    EXPECT_EQ(RowFrom(shown, 2, 4, 7), "M01.KS1");
    EXPECT_EQ(RowFrom(shown, 2, 19, 8), "Title 1 ");
    EXPECT_EQ(RowFrom(shown, 23, 4, 7), "M22.KS1") << "only 22 listed";
    // 0x18 and 0x19 are the up and down arrows of code page 437.
    const std::string help = " Use: \x18\x19 to select a new data file. Hit <RTN> to accept; <ESC> to discard.";
    EXPECT_EQ(RowFrom(shown, 25, 1, static_cast<int>(help.size()) + 1), help + " ");
    // Entry n stands on row n + 1, so entry 22 is on row 23.
    EXPECT_EQ(PointerRow(0), 23) << "selection brought back to entry 22";
    // Read from the record of the first key, because the palette is already restored once the list
    // returns.
    EXPECT_EQ(backend.seenPalette0.at(0), 1) << "blue background while listing";
    // No name is yellow: the current map is not among those listed.
    for (int row = 2; row <= 23; ++row) EXPECT_FALSE(CellHas(row, 4, 14)) << row;
    EXPECT_EQ(screen.CurrentPalette()[0], 3) << "background back to the user's colour";
}

TEST_F(SelectMapFileTest, CurrentNameIsMatchedInUpperCaseAndShownYellow)
{
    WriteMap("world50a.ks1", "World");
    WriteMap("Other.KS1", "Other");
    for (const char* current : {"world50a.ks1", "WORLD50A.KS1"}) {
        std::string name = current;
        // Otherwise the second pass would look at the first pass's page.
        backend.seen.clear();
        EXPECT_FALSE(Select(name, {KeyEsc}));
        EXPECT_EQ(RowFrom(backend.seen.at(0), 2, 4, 9), "OTHER.KS1");
        EXPECT_EQ(PointerRow(0), 3) << current;
        EXPECT_TRUE(CellHas(3, 4, 14)) << current;
        EXPECT_TRUE(CellHas(2, 4, 15)) << current;
        EXPECT_FALSE(CellHas(2, 4, 14)) << current;
    }
}

TEST_F(SelectMapFileTest, SelectionStopsAtBothEndsAndEnterLoads)
{
    for (int i = 1; i <= 3; ++i) WriteMap(Name(i), "T", static_cast<int16_t>(i));
    std::string current = "nothing.ks1";
    EXPECT_FALSE(Select(current, {KeyUp, "x", KeyDown, KeyDown, KeyDown, KeyDown, KeyUp, KeyEnter}));
    std::vector<int> rows;
    for (size_t i = 0; i < backend.seen.size(); ++i) rows.push_back(PointerRow(i));
    // Each row is the one before its key acts: Up at the top and the letter leave 2, two Downs
    // reach 4, two more stay there, and Up gives the 3 that Enter accepts.
    EXPECT_EQ(rows, (std::vector<int>{2, 2, 2, 3, 4, 4, 4, 3}));
    EXPECT_EQ(current, "M02.KS1");
    EXPECT_EQ(program.store.map.Class(LineClass::CoastA).points.at(0).x, 2);
}

TEST_F(SelectMapFileTest, FailedLoadKeepsTheListAndTheEarlierMap)
{
    WriteMap("good.ks1", "Good", 7);
    auto bad = WriteMapFile({});
    bad.push_back(0);
    bad[kMapSignatureOffset] ^= 1;
    ASSERT_TRUE(WriteBytesToFile("BAD.KS1", bad));
    // A map must be in place first, so that the failed load has something it could destroy.
    ASSERT_EQ(LoadMap(screen, program.store, "good.ks1", 0), kLoadOk);
    const int32_t size = program.store.map.mapFileSize;

    // Up to BAD.KS1, Enter fails; Down both dismisses the message and moves
    // the pointer back to GOOD.KS1; Esc leaves.
    std::string current = "good.ks1";
    // The lambda below holds this by reference, so setting it to 0 later starves the next load
    // without another hook.
    int64_t free = 1 << 20;
    program.store.freeMemory = [&] { return free; };
    EXPECT_FALSE(Select(current, {KeyUp, KeyEnter, KeyDown, KeyEsc}));
    EXPECT_EQ(current, "good.ks1");
    ASSERT_EQ(backend.seen.size(), 4u);
    EXPECT_EQ(PointerRow(0), 3);
    EXPECT_EQ(PointerRow(1), 2);
    EXPECT_EQ(RowFrom(backend.seen[2], 25, 1, 54), "Map file 'BAD.KS1' was not found, or is incompatible  ");
    EXPECT_EQ(PointerRow(3), 3) << "Down moved the pointer after the message";
    EXPECT_EQ(RowFrom(backend.seen[3], 25, 1, 54), "Map file 'BAD.KS1' was not found, or is incompatible  ")
        << "the message stays until the list closes";
    EXPECT_EQ(backend.toneHz, (std::vector<float>{2000}));
    EXPECT_EQ(program.store.map.mapFileSize, size);
    EXPECT_EQ(program.store.map.Class(LineClass::CoastA).points.at(0).x, 7);

    free = 0;
    backend.seen.clear();
    backend.toneHz.clear();
    // Memory too short for GOOD.KS1 (preselected again).
    EXPECT_FALSE(Select(current, {KeyEnter, "x", KeyEsc}));
    // Page 1 is the one on show when "x" was read, with the message up; the Esc after it leaves
    // the list.
    EXPECT_EQ(RowFrom(backend.seen.at(1), 25, 1, 36), "Not Enough Memory to load 'GOOD.KS1'");
    EXPECT_EQ(backend.toneHz, (std::vector<float>{2000}));
    EXPECT_EQ(current, "good.ks1");
    EXPECT_EQ(program.store.map.Class(LineClass::CoastA).points.at(0).x, 7);
}

TEST_F(SelectMapFileTest, NoMapFilesEndsTheProgram)
{
    std::filesystem::create_directory("DIR.KS1");
    screen.SetScreenMode(ScreenMode::Graphics);
    std::string current = "world50a.ks1";
    // No keys are queued, as the program ends before the list asks for one.
    EXPECT_TRUE(Select(current, {}));
    EXPECT_EQ(screen.Mode(), ScreenMode::Text);
    EXPECT_EQ(RowFrom(screen.VisibleText(), 1, 1, 34), "No map files were found...aborting");
    EXPECT_EQ(backend.toneHz, (std::vector<float>{2000}));
}
