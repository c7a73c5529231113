// The headless runner as other tools use it: its command line, its outputs
// and its exit status, on the real program.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "screen/display_colours.h"
#include "tests/app/shot_runner.h"
#include "tests/shell/shell_fixture.h"

namespace {

namespace fs = std::filesystem;

// Each test runs in a fresh directory with a small map and name-code
// table, as the viewer finds its files in the current directory.
using KestranShot = shell_test::ShellTest;

const std::vector<std::string> kWelcomeRows = {
    "                         WELCOME TO KESTRAN",
    "                               ver 1.2",
    "",
    " This program will allow you to view the world in a 3D perspective.",
    "",
    " In order to operate correctly, this program requires the following:",
    "  - At least an EGA standard graphics adaptor with 256K video memory.",
    "  - A color monitor.",
};

TEST_F(KestranShot, WelcomeScreenIsTheFirstIdleScreen)
{
    const fs::path dir = fs::current_path();
    const auto run = shot::Shot("--text --out welcome.png", dir);
    EXPECT_EQ(run.status, 0);
    const auto rows = shot::Lines(run.out);
    ASSERT_EQ(rows.size(), 25u) << run.out;
    for (size_t i = 0; i < kWelcomeRows.size(); ++i) EXPECT_EQ(rows[i], kWelcomeRows[i]) << "row " << i + 1;

    // Bright white letters on blue, the whole screen blue.
    shot::RgbImage image;
    ASSERT_TRUE(shot::ReadPng(dir / "welcome.png", image));
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 350);
    const Rgb blue = DisplayColourRgb(1);
    EXPECT_EQ(image.At(0, 0), (std::array<uint8_t, 3>{blue.r, blue.g, blue.b}));
    EXPECT_EQ(image.At(639, 349), (std::array<uint8_t, 3>{blue.r, blue.g, blue.b}));
    int white = 0;
    for (int y = 0; y < 14; ++y)
        for (int x = 200; x < 344; ++x) white += image.At(x, y) == std::array<uint8_t, 3>{255, 255, 255};
    EXPECT_GT(white, 100) << "the title row should hold bright white letters";
}

TEST_F(KestranShot, QuitLeavesTheGoodbyeLineInTheTerminal)
{
    const fs::path dir = fs::current_path();
    // Past the start-up prompt, into the menu, on to Quit and YES.
    const std::string keys = "Enter Esc Left Enter Right Enter";
    const auto run = shot::Shot("--keys " + shot::Quote(keys), dir);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, " Thank You for using KESTRAN\n");

    const auto text = shot::Shot("--text --keys " + shot::Quote(keys), dir);
    const auto rows = shot::Lines(text.out);
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[0], " Thank You for using KESTRAN");
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i], "") << "row " << i + 1;
}

TEST_F(KestranShot, RejectsBadCommandLinesWithUsage)
{
    const fs::path dir = fs::current_path();
    for (const std::string args :
         {"--keys 'Enter Bogus'", "--keys 'Enter wait:600001'", "--keys wheel:-2147483648", "--max-ms x", "--max-ms",
          "--colour", "--utc", "--utc 2025-02-30T12:00:00Z", "--utc 2025-06-21"}) {
        const auto run = shot::Run(shot::Quote(KESTRAN_SHOT_PATH) + " " + args + " 2>&1", dir);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_NE(run.out.find("usage: kestran-shot"), std::string::npos) << args;
    }
}

TEST_F(KestranShot, TheTimeLimitCoversAWait)
{
    const auto run = shot::Shot("--max-ms 1000 --keys 'wait:600000 Enter' 2>&1", fs::current_path());
    EXPECT_EQ(run.status, 3) << run.out;
    EXPECT_NE(run.out.find("not ready for all keys within 1000 ms"), std::string::npos) << run.out;
}

TEST_F(KestranShot, UnwritableOutputFails)
{
    EXPECT_EQ(shot::Shot("--out no/such/dir/x.png 2>/dev/null", fs::current_path()).status, 1);
}

}  // namespace
