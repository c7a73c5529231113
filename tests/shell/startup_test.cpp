/*
 * Drives the start-up path with scripted keys and checks what it leaves behind: the default view,
 * loaded settings, the prompts, the opening animation and the ways a run ends early. Most tests go
 * through RunKeys, whose ProgramRun outlives the script, so scene, palette, text rows and tones
 * can be read as they stood when the run stopped. Two tests build their own backend and screen
 * instead, one to watch the palette during the run, the other to enter through RunProgram. The
 * fixture has put the island map in the current directory before each test body, so files written
 * here lie beside it.
 */
#include <cmath>

#include "geometry/fixed_math.h"
#include "mapdata/data_file.h"
#include "shell/program.h"
#include "tests/shell/shell_fixture.h"

namespace shell_test {
namespace {

float Degrees(float radians) { return static_cast<float>(radians / kDegToRad); }

class StartupTest : public ShellTest {};

TEST_F(StartupTest, WithoutSettingsFileTheFirstViewIsTheDefaultOne)
{
    auto run = RunKeys("Enter");
    const ProgramState& s = run->s;
    EXPECT_EQ(run->exitStatus, -1);
    EXPECT_EQ(run->screen.Mode(), ScreenMode::Graphics);
    EXPECT_FLOAT_EQ(s.scene.view.centreLat, 30);
    EXPECT_FLOAT_EQ(s.scene.view.centreLon, -90);
    EXPECT_NEAR(Degrees(s.scene.view.tiltAngle), -30, 1e-4);
    EXPECT_NEAR(Degrees(s.scene.view.spinAngle), 90, 1e-4);
    EXPECT_NEAR(Degrees(s.scene.view.twistAngle), 10, 1e-4);
    EXPECT_FLOAT_EQ(s.scene.view.magnification, 0.83333f);
    EXPECT_EQ(s.scene.gridOn, 1);
    EXPECT_FLOAT_EQ(s.scene.latSpacing, 40);
    EXPECT_FLOAT_EQ(s.scene.lonSpacing, 40);
    // One sum checks three settings at once; zero means all are off as long as none can be
    // negative.
    EXPECT_EQ(s.scene.starsOn + s.scene.scaleOn + s.rotateSetting, 0);
    EXPECT_EQ(s.motionState, MotionState::Waiting);
    // The detailed map is shown on page 0; page 1 holds the outline view.
    EXPECT_EQ(s.scene.pages.visible, 0);
    EXPECT_EQ(s.scene.pages.active, 1);
    EXPECT_EQ(run->screen.VisiblePage(), 0);
    // The outline view has no river, so river pixels show that the detailed map is the visible
    // one.
    EXPECT_GT(run->CountVisible(kRiverAttr), 0);
    EXPECT_GT(run->CountVisible(kGridAttr), 0);
    // The class colours are in the palette, the animation's discs gone.
    const auto& palette = run->screen.CurrentPalette();
    // Entry 0 of attrs is only padding: it lets the class number k index both attrs and
    // classColour, and the loop never reads it.
    for (size_t k = 1; k <= 8; ++k) {
        const int attrs[] = {0,          kWaterAttr, kLandAttr,      kCoastAttr, kRiverAttr, kCountryAttr,
                             kStateAttr, kGridAttr,  kBackgroundAttr};
        EXPECT_EQ(palette[attrs[k]], s.classColour[k]) << k;
    }
    EXPECT_EQ(palette[3], 3);
    EXPECT_EQ(palette[14], 62);
}

TEST_F(StartupTest, PromptsForReturnBelowTheWelcomeScreen)
{
    // With no keys the script holds just the settle wait, so the run stops while the prompt is
    // still waiting.
    auto run = RunKeys("");
    EXPECT_EQ(run->screen.Mode(), ScreenMode::Text);
    EXPECT_EQ(run->Row(1), std::string(25, ' ') + "WELCOME TO KESTRAN");
    EXPECT_EQ(run->Row(25), std::string(25, ' ') + "Hit <RETURN> TO CONTINUE");
}

TEST_F(StartupTest, AStoredSpacingBelowTheLimitLoadsAtTheLimitWithAWord)
{
    // Both spacings, .25 and .3, lie under the limit of 0.5. Each is raised to 0.5, and the
    // message on row 25 has to name both.
    ASSERT_TRUE(WriteTextToFile("KESTRAN.CFG", "world50a.ks1\r\n 0  1 \r\n 0  1  0  0  .25  .3 \r\n"));
    // The grid that fine takes a while to draw.
    auto run = RunKeys("Enter", {.maxMs = 60000, .settleMs = 30000});
    EXPECT_FLOAT_EQ(run->s.scene.latSpacing, 0.5f);
    EXPECT_FLOAT_EQ(run->s.scene.lonSpacing, 0.5f);
    EXPECT_EQ(run->Row(25), " KESTRAN.CFG: latitude spacing and longitude spacing set as near as allowed");
}

TEST_F(StartupTest, KeyTypedAheadAnswersTheReturnPrompt)
{
    // The key arrives at the first poll, before the prompt waits.
    auto run = RunKeys("wait:0 x");
    EXPECT_EQ(run->screen.Mode(), ScreenMode::Graphics);
    EXPECT_EQ(run->s.motionState, MotionState::Waiting);
}

// Samples the palette each time the program reads the clock, which is how
// the opening animation paces itself.
class PaletteWatchingBackend : public HeadlessBackend {
public:
    using HeadlessBackend::HeadlessBackend;
    // Null until the test sets it, because the Screen is constructed from this backend and so
    // cannot exist first. Seconds() skips sampling until then.
    const Screen* screen = nullptr;
    struct Reveal {
        int attribute;
        int64_t ms;
    };
    // In order of appearance, at most one entry per attribute, since Sample() remembers in
    // revealed_ which it has seen.
    std::vector<Reveal> reveals;

    double Seconds() override
    {
        if (screen) Sample(*screen);
        return HeadlessBackend::Seconds();
    }
    // Polls are sampled as well, which catches palette changes that fall between two clock reads.
    std::string PollKey(const Screen& s) override
    {
        Sample(s);
        return HeadlessBackend::PollKey(s);
    }
    bool DiscsWereHidden() const { return hidden_; }

private:
    // Discs count as revealed once they have all been hidden and one takes
    // the water colour.
    void Sample(const Screen& s)
    {
        if (s.Mode() != ScreenMode::Graphics) return;
        const auto& palette = s.CurrentPalette();
        if (!hidden_) {
            // Hidden means that attributes 1 to 14 hold 0 while 15 holds 3. Until that has been
            // seen once, a 1 in the palette is not taken for a reveal. The sample that first sees
            // it records nothing.
            bool all = palette[15] == 3;
            for (int i = 1; i <= 14; ++i) all = all && palette[i] == 0;
            hidden_ = all;
            return;
        }
        for (int i = 1; i <= 14; ++i) {
            // The entry is added before revealed_ is updated, so the first sighting fixes the time
            // and later samples add nothing, even if the attribute changes and returns to 1.
            if (palette[i] == 1 && !revealed_[i]) reveals.push_back({i, NowMs()});
            revealed_[i] = revealed_[i] || palette[i] == 1;
        }
    }
    std::array<bool, 16> revealed_{};
    bool hidden_ = false;
};

TEST_F(StartupTest, OpeningAnimationRevealsTheDiscsFromTheCentreOutAtAPace)
{
    // Built by hand because ProgramRun holds a plain HeadlessBackend. The screen pointer must be
    // set before RunStartup, or the clock reads during the animation would not be sampled.
    PaletteWatchingBackend backend(Script("Enter"), 20000);
    Screen screen(backend);
    backend.screen = &screen;
    ProgramState s(screen);
    try {
        RunStartup(s, "");
        RunMainLoop(s);
    } catch (const ScriptFinished&) {
    }
    EXPECT_TRUE(backend.DiscsWereHidden());
    ASSERT_EQ(backend.reveals.size(), 14u);
    for (size_t k = 0; k < backend.reveals.size(); ++k) {
        // The centre disc has the highest attribute: k = 0 expects 14 and k = 13 expects 1.
        EXPECT_EQ(backend.reveals[k].attribute, 14 - static_cast<int>(k));
        if (k > 0) {
            EXPECT_GE(backend.reveals[k].ms - backend.reveals[k - 1].ms, 40) << k;
        }
    }
}

TEST_F(StartupTest, ShortMapFileEndsTheProgramInTextMode)
{
    // The file exists but cannot be loaded, which takes the error path; a name that is not there
    // leads to the map list instead.
    ASSERT_TRUE(WriteBytesToFile("short.ks1", std::vector<uint8_t>(100, 0)));
    auto run = RunKeys("", {.mapArgument = "short.ks1"});
    EXPECT_EQ(run->exitStatus, 1);
    EXPECT_EQ(run->screen.Mode(), ScreenMode::Text);
    bool found = false;
    for (int row = 1; row <= 25; ++row) found = found || run->Row(row) == " Error Loading Map Data File";
    EXPECT_TRUE(found);
    EXPECT_TRUE(run->HasTone(2000, 1));
}

TEST_F(StartupTest, OutOfMemoryNamesTheFileThroughTheRunnerHook)
{
    HeadlessBackend backend(Script(""), 20000);
    Screen screen(backend);
    // RunProgram returns the exit status, whereas RunKeys has to take it from ProgramExit. The
    // empty map argument makes start-up load world50a.ks1, the name expected in the message.
    const int status = RunProgram(screen, "", {.freeMemory = [] { return int64_t{1000}; }});
    EXPECT_EQ(status, 1);
    EXPECT_EQ(screen.Mode(), ScreenMode::Text);
    const std::string expected = " ERROR: Out of Memory Loading Map Data File 'world50a.ks1'";
    bool found = false;
    for (const auto& cells : screen.VisibleText()) {
        const std::string row(cells.begin(), cells.end());
        // These cells keep their trailing blanks, unlike the text from ProgramRun::Row, so only
        // the start is compared.
        found = found || row.starts_with(expected);
    }
    EXPECT_TRUE(found);
    // White on red.
    EXPECT_EQ(screen.TextForeground(), 15);
    EXPECT_EQ(screen.TextBackground(), 4);
}

TEST_F(StartupTest, LowAdapterClassNeverReachesGraphics)
{
    auto run = RunKeys("", {.adapterClass = 3});
    EXPECT_EQ(run->exitStatus, 1);
    EXPECT_EQ(run->screen.Mode(), ScreenMode::Text);
    EXPECT_EQ(run->Row(10), "ERROR: EGA mode Not available, program aborted.");
    EXPECT_TRUE(run->HasTone(2000, 1));
}

TEST_F(StartupTest, ReturnPromptAfterTheMapListStandsAloneOnItsRow)
{
    // Either key leaves the map list, and with no further key the run stops at the prompt.
    for (const char* keys : {"Esc", "Enter"}) {
        auto run = RunKeys(keys, {.mapArgument = "nosuch.ks1"});
        EXPECT_EQ(run->Row(25), std::string(25, ' ') + "Hit <RETURN> TO CONTINUE") << keys;
        // No trace of the tinted help line at either end.
        EXPECT_EQ(run->CellAttributes(25, 1), std::vector<int>{0}) << keys;
        EXPECT_EQ(run->CellAttributes(25, 80), std::vector<int>{0}) << keys;
    }
}

TEST_F(StartupTest, MissingMapLeadsToTheListAndEscStillShowsTheGlobe)
{
    // Esc leaves the list without choosing a map, then Enter answers the return prompt.
    auto run = RunKeys("Esc Enter", {.mapArgument = "nosuch.ks1"});
    EXPECT_EQ(run->exitStatus, -1);
    EXPECT_EQ(run->screen.Mode(), ScreenMode::Graphics);
    // With no map every class is empty, so the river is missing while the water of the globe is
    // still drawn.
    for (const PolylineSet& set : run->s.store.map.classes) EXPECT_EQ(set.segmentCount, 0);
    EXPECT_EQ(run->CountVisible(kRiverAttr), 0);
    EXPECT_GT(run->CountVisible(kWaterAttr), 0);
}

}  // namespace
}  // namespace shell_test
