// The shell as the headless runner shows it: exit status, text rows, tones
// and the files the program writes.

#include <fstream>
#include <iterator>

#include "mapdata/data_file.h"
#include "settings/settings_file.h"
#include "tests/shell/shell_fixture.h"

namespace shell_test {
namespace {

// Shot reports a run as exit status, text rows and tone lines, with rows[0] being screen row 1.
// RunKeys is used where a test needs the program's state as well.
class ProgramShotTest : public ShellTest {
protected:
    static std::string FileText(const std::string& name)
    {
        // Binary mode keeps the \r\n line ends as written, which the comparison with the settings
        // text relies on.
        std::ifstream in(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(ProgramShotTest, StartUpWaitsForReturnThenShowsTheGlobe)
{
    // With no keys the program is still at its welcome screen when the run ends, and that counts
    // as status 0.
    const ShotResult waiting = Shot("");
    EXPECT_EQ(waiting.status, 0);
    ASSERT_EQ(waiting.rows.size(), 25u);
    EXPECT_EQ(waiting.rows[0], std::string(25, ' ') + "WELCOME TO KESTRAN");
    EXPECT_EQ(waiting.rows[24], std::string(25, ' ') + "Hit <RETURN> TO CONTINUE");

    const ShotResult turned = Shot("Enter Tab ShiftTab");
    EXPECT_EQ(turned.status, 0);
    ASSERT_EQ(turned.rows.size(), 25u);
    EXPECT_TRUE(turned.rows[1].ends_with("LAT =   29.5")) << turned.rows[1];
    EXPECT_TRUE(turned.rows[3].ends_with("MAG =   0.8x")) << turned.rows[3];
    EXPECT_EQ(turned.rows[24], "use: { ↑ ↓ ← → TAB + - } for orientation or press RETURN to show detail");
    EXPECT_TRUE(turned.tones.empty());
}

TEST_F(ProgramShotTest, ShortMapFileIsFatal)
{
    ASSERT_TRUE(WriteBytesToFile("short.ks1", std::vector<uint8_t>(100, 0)));
    // An empty key string is enough, as the map named in the second argument is loaded before any
    // key is needed.
    const ShotResult result = Shot("", "short.ks1");
    EXPECT_EQ(result.status, 1);
    ASSERT_EQ(result.rows.size(), 25u);
    EXPECT_NE(std::find(result.rows.begin(), result.rows.end(), " Error Loading Map Data File"), result.rows.end());
    // Compares the whole list, so a second tone would fail the test too.
    EXPECT_EQ(result.tones, (std::vector<std::string>{"tone 2000 Hz 1 ticks"}));
}

TEST_F(ProgramShotTest, SaveAtOnceWritesTheDefaultSettings)
{
    const ShotResult result = Shot("Enter Esc Left Left Enter");
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.tones.empty());
    ASSERT_EQ(result.rows.size(), 25u);
    EXPECT_EQ(result.rows[24], " Settings saved to KESTRAN.CFG");
    // Any key then gives back the bar, still on Save!.
    const auto after = RunKeys("Enter Esc Left Left Enter x");
    EXPECT_EQ(after->Row(25), " Find   Map   Grid   Color   Features   Special   Save!   Quit");
    EXPECT_EQ(after->s.menuId, MenuId::Top);
    EXPECT_EQ(after->s.menuItem, 7);
    EXPECT_EQ(FileText("KESTRAN.CFG"),
              "world50a.ks1\r\n"
              " 0  1 \r\n"
              " 0  1  1  0  40  40 \r\n"
              " 0 \r\n"
              " .83333 \r\n"
              " 1.570796  .1745329 -.5235988 \r\n"
              " 1  20  25  3  5  10  8  0 \r\n");
}

TEST_F(ProgramShotTest, SaveThatCannotWriteBeeps)
{
    // A directory in the file's place cannot be replaced by the file.
    std::filesystem::create_directories("KESTRAN.CFG/keep");
    auto run = RunKeys("Enter Esc Left Left Enter");
    EXPECT_EQ(run->backend.Tones(), (std::vector<ToneRecord>{{2000, 1}}));
    EXPECT_EQ(run->s.menuId, MenuId::Top);
}

TEST_F(ProgramShotTest, MenuRefusalAndZoomLimitAreHeard)
{
    const ShotResult menu = Shot("Enter Esc Right Up");
    ASSERT_EQ(menu.rows.size(), 25u);
    EXPECT_EQ(menu.rows[0], std::string(25, ' ') + "KESTRAN");
    EXPECT_EQ(menu.rows[24], " Find   Map   Grid   Color   Features   Special   Save!   Quit");
    EXPECT_EQ(menu.tones, (std::vector<std::string>{"tone 2000 Hz 0.5 ticks"}));

    // The typed 2.9 lies just under the limit of 3. Two presses of + end at 3.0 with one tone
    // between them, so the value is held at the limit and not carried past it.
    const ShotResult zoom = Shot("Enter Z CtrlY '2.9' Enter wait:1000 + +");
    ASSERT_EQ(zoom.rows.size(), 25u);
    EXPECT_EQ(zoom.rows[24], "Maximum magnification for this map file has been reached");
    EXPECT_TRUE(zoom.rows[3].ends_with("MAG =   3.0x")) << zoom.rows[3];
    EXPECT_EQ(zoom.tones, (std::vector<std::string>{"tone 2000 Hz 1 ticks"}));
}

TEST_F(ProgramShotTest, QuitYesEndsTheRun)
{
    const ShotResult result = Shot("Enter Esc Left Enter Right Enter");
    EXPECT_EQ(result.status, 0);
    ASSERT_EQ(result.rows.size(), 25u);
    EXPECT_EQ(result.rows[0], " Thank You for using KESTRAN");
    // The goodbye line must be the only text, so nothing of the menu or the globe's readout may
    // remain.
    for (size_t i = 1; i < result.rows.size(); ++i) EXPECT_EQ(result.rows[i], "") << i;
}

}  // namespace
}  // namespace shell_test
