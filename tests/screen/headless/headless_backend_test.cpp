/*
 * Runs scripts through HeadlessBackend on a virtual clock and checks when a key is typed, when a
 * snapshot is written and how the run ends. Polls made through Screen::ReadKey drive the script
 * and advance the clock, while drawing between them counts as activity and holds keys back. The
 * end of a run reaches the program as a ScriptFinished exception, whose keysUsedUp tells a
 * finished script from a time limit.
 */
#include "screen/headless/headless_backend.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "screen/display.h"
#include "screen/key_script.h"
#include "tests/app/shot_runner.h"

namespace {

// A script that doesn't parse fails the test but still yields an empty list, so the caller goes on
// without reading an empty optional.
std::vector<ScriptStep> Script(const std::string& text)
{
    std::string error;
    auto steps = ParseKeyScript(text, error);
    EXPECT_TRUE(steps.has_value()) << error;
    return steps.value_or(std::vector<ScriptStep>{});
}

TEST(HeadlessBackend, TypesAKeyOnlyAfterTwoEmptyPollsWithoutDrawing)
{
    HeadlessBackend backend(Script("a b"));
    Screen screen(backend);
    EXPECT_EQ(screen.ReadKey(), "");
    screen.SetPixel(1, 1, 3);  // drawing between polls: not idle yet
    // The drawing starts the count of idle polls afresh: this poll is empty and the next one types
    // the key.
    EXPECT_EQ(screen.ReadKey(), "");
    EXPECT_EQ(screen.ReadKey(), "a");
    EXPECT_EQ(screen.ReadKey(), "");
    EXPECT_EQ(screen.ReadKey(), "b");
    EXPECT_EQ(screen.ReadKey(), "");
    try {
        screen.ReadKey();
        FAIL() << "the run should end once the keys are used up";
    } catch (const ScriptFinished& finished) {
        EXPECT_TRUE(finished.keysUsedUp);
    }
}

TEST(HeadlessBackend, PollsWhileAViewIsComposedNeverTypeAKey)
{
    HeadlessBackend backend(Script("a"));
    Screen screen(backend);
    {
        // A drawing whose hidden stretches put nothing on the page.
        Screen::DrawingScope drawing(screen);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(screen.ReadKey(), "");
    }
    // The five polls inside the scope don't count as idle, so one more empty poll is needed before
    // the key.
    EXPECT_EQ(screen.ReadKey(), "");
    EXPECT_EQ(screen.ReadKey(), "a");
}

TEST(HeadlessBackend, AWaitTypesTheNextKeyWhateverTheProgramDoes)
{
    HeadlessBackend backend(Script("wait:50 x"));
    Screen screen(backend);
    int polls = 0;
    std::string key;
    // A program that draws between every poll never becomes idle.
    while (key.empty() && polls < 1000) {
        screen.SetPixel(polls % 640, 0, 1);
        key = screen.ReadKey();
        ++polls;
    }
    EXPECT_EQ(key, "x");
    EXPECT_GE(backend.NowMs(), 50);
    EXPECT_LT(backend.NowMs(), 60);
}

TEST(HeadlessBackend, TimeLimitEndsABusyProgram)
{
    HeadlessBackend backend(Script("x"), 100);
    Screen screen(backend);
    try {
        for (int i = 0; i < 100000; ++i) {
            screen.SetPixel(i % 640, 0, i % 16);
            screen.ReadKey();
        }
        FAIL() << "the time limit should have ended the run";
    } catch (const ScriptFinished& finished) {
        EXPECT_FALSE(finished.keysUsedUp);
        // 100 ms is still within the limit; the first millisecond past it ends the run. The key is
        // never typed, as each poll follows a drawing.
        EXPECT_EQ(backend.NowMs(), 101);
    }
}

TEST(HeadlessBackend, ClockAdvancesByItselfSoWaitsEnd)
{
    HeadlessBackend backend;
    Screen screen(backend);
    const float start = screen.Clock();
    int reads = 0;
    while (screen.Clock() - start < 0.5f) ++reads;
    EXPECT_GT(reads, 400);
    EXPECT_LT(reads, 600);
}

TEST(HeadlessBackend, RecordsTonesInOrder)
{
    HeadlessBackend backend;
    Screen screen(backend);
    screen.Beep(2000, 1);
    screen.Beep(999, 0.5f);
    EXPECT_EQ(backend.Tones(), (std::vector<ToneRecord>{{2000, 1}, {999, 0.5f}}));
}

TEST(HeadlessBackend, SnapWritesTheVisiblePageWhenIdle)
{
    const auto dir = shot::ScratchDir("snap");
    const auto file = dir / "page.png";
    // Tokens end at spaces, so the scratch path must hold none. The second snapshot goes to a
    // directory that doesn't exist: the failure is recorded and the run still ends with
    // ScriptFinished.
    HeadlessBackend backend(Script("snap:" + file.string() + " snap:" + (dir / "no/such/dir.png").string()));
    Screen screen(backend);
    screen.SetScreenMode(ScreenMode::Graphics);
    screen.SetPaletteEntry(5, 33);
    screen.SetPixel(10, 20, 5);
    EXPECT_THROW(for (int i = 0; i < 5; ++i) screen.ReadKey(), ScriptFinished);

    shot::RgbImage image;
    ASSERT_TRUE(shot::ReadPng(file, image));
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 350);
    EXPECT_EQ(image.At(10, 20), (std::array<uint8_t, 3>{0x55, 0x00, 0xAA}));  // secondary red, blue
    EXPECT_EQ(image.At(11, 20), (std::array<uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ(backend.FailedSnaps().size(), 1u);
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

TEST(HeadlessBackend, ATrailingWaitEndsTheRunWhenItElapses)
{
    const auto dir = shot::ScratchDir("trailing-wait");
    HeadlessBackend backend(Script("wait:30 snap:" + (dir / "busy.png").string()));
    Screen screen(backend);
    screen.SetScreenMode(ScreenMode::Graphics);
    int polls = 0;
    try {
        // A program that never becomes idle, like a rotating globe.
        for (; polls < 1000; ++polls) {
            screen.SetPixel(polls % 640, 0, 1);
            screen.ReadKey();
        }
    } catch (const ScriptFinished& finished) {
        EXPECT_TRUE(finished.keysUsedUp);
    }
    // The wait of 30 ms ends at 31 ms, in the 31st poll. That poll throws before the increment, so
    // the count stays at 30.
    EXPECT_EQ(polls, 30);  // the wait starts at the first poll, at 1 ms
    EXPECT_TRUE(std::filesystem::exists(dir / "busy.png"));
    std::filesystem::remove_all(dir);
}

}  // namespace
