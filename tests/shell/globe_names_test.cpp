// Names, the features menu's switches and the night water as a user meets
// them: the real program on the committed data, driven by scripted keys on
// the headless backend, its pictures checked pixel by pixel.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/utc_option.h"
#include "screen/display_colours.h"
#include "screen/font8x14.h"
#include "tests/app/shot_runner.h"
#include "tests/shell/shell_fixture.h"
#include "view/night_side.h"
#include "view/place_labels.h"

namespace {

namespace fs = std::filesystem;
using shell_test::ProgramRun;
using shell_test::RunOptions;

class GlobeNames : public shell_test::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        for (const auto& entry : fs::directory_iterator(fs::path(KESTRAN_SOURCE_DIR) / "data"))
            if (entry.path().filename() != "KESTRAN.CFG")
                fs::copy(entry.path(), fs::current_path() / entry.path().filename(),
                         fs::copy_options::overwrite_existing);
    }
};

// Pixels of the text's letters as the 8 x 14 font draws them from (x, y),
// that hold attribute `ink` on the visible page.
int LetterPixels(const ProgramRun& run, const std::string& text, int x, int y, int ink)
{
    int matched = 0, inked = 0;
    for (size_t i = 0; i < text.size(); ++i)
        for (int r = 0; r < Screen::kCellHeight; ++r)
            for (int c = 0; c < 8; ++c) {
                if (((kFont8x14[static_cast<uint8_t>(text[i])][static_cast<size_t>(r)] >> (7 - c)) & 1) == 0) continue;
                ++inked;
                const int px = x + 8 * static_cast<int>(i) + c, py = y + r;
                if (px >= 0 && px < Screen::kWidth && py >= 0 && py < Screen::kHeight)
                    matched += run.Pixel(px, py) == ink;
            }
    return matched == inked ? inked : 0;
}

// Whether the whole text is drawn in `ink` with its first letter's cell
// anywhere in the box.
bool TextDrawnWithin(const ProgramRun& run, const std::string& text, int ink, int left, int top, int right, int bottom)
{
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (LetterPixels(run, text, x, y, ink) > 0) return true;
    return false;
}

TEST_F(GlobeNames, FirstViewNamesTwentyPlacesApartInTheirLetters)
{
    const auto run = RunKeys("Enter wait:3000");
    const std::vector<NameBox>& names = LastNames(run->s.scene);
    EXPECT_GE(names.size(), 20u);
    for (size_t i = 0; i < names.size(); ++i) {
        const NameBox& a = names[i];
        // The box starts one pixel before the letters' ink.
        bool drawn = false;
        for (const int ink : {14, 15})
            drawn = drawn || TextDrawnWithin(*run, a.text, ink, a.left - 7, a.top - 13, a.left + 1, a.top + 1);
        EXPECT_TRUE(drawn) << a.text;
        for (size_t j = i + 1; j < names.size(); ++j) {
            const NameBox& b = names[j];
            EXPECT_FALSE(a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom)
                << a.text << " and " << b.text;
        }
    }
}

// Find, Enter, "tokyo": the view centres on Tokyo, rings it and writes its
// name beside the ring; turning away takes both off.
TEST_F(GlobeNames, FindTokyoRingsItAndNamesItNextToTheRing)
{
    const fs::path dir = fs::current_path();
    const std::string keys = "Enter Esc Enter Right Enter 'tokyo' Enter Enter wait:3000";
    const auto shot = shot::Shot("--out tokyo.png --keys " + shot::Quote(keys), dir);
    ASSERT_EQ(shot.status, 0) << shot.out;
    shot::RgbImage image;
    ASSERT_TRUE(shot::ReadPng(dir / "tokyo.png", image));
    const Rgb yellow = DisplayColourRgb(62);
    const std::array<uint8_t, 3> ring{yellow.r, yellow.g, yellow.b};
    EXPECT_EQ(image.At(312, 175), ring);
    EXPECT_EQ(image.At(328, 175), ring);

    const auto run = RunKeys(keys);
    ASSERT_TRUE(run->s.scene.markedPlace);
    EXPECT_EQ(run->s.scene.markedPlace->text, "Tokyo");
    EXPECT_TRUE(TextDrawnWithin(*run, "Tokyo", 14, 280, 150, 345, 190));
    const auto turned = RunKeys(keys + " Right Enter wait:3000");
    EXPECT_FALSE(turned->s.scene.markedPlace);
    // Without its ring Tokyo is named as a capital among the others, though
    // the marks of its suburbs lie thick round it.
    const auto& boxes = LastNames(turned->s.scene);
    EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [](const NameBox& b) { return b.text == "Tokyo"; }));
}

// Each switch of the features menu, flipped there and the menu left: its
// field says so, and the picture shows what it switches.
TEST_F(GlobeNames, EachFeaturesSwitchChangesWhatItNames)
{
    const std::string open = "Enter wait:3000 Esc Right Right Right Right Enter ";
    const auto before = RunKeys("Enter wait:3000");
    const size_t names = LastNames(before->s.scene).size();
    const int cityPixels = before->CountVisible(15);

    const auto mountains = RunKeys(open + "Enter Esc Esc wait:3000");
    EXPECT_FALSE(mountains->s.scene.mountainsOn);
    EXPECT_NE(mountains->screen.VisiblePixels(), before->screen.VisiblePixels());

    const auto cities = RunKeys(open + "Right Enter Esc Esc wait:3000");
    EXPECT_TRUE(LastNames(cities->s.scene).empty());  // names go with their marks
    EXPECT_LT(cities->CountVisible(15), cityPixels);

    const auto night = RunKeys(open + "Right Right Enter Esc Esc wait:3000",
                               RunOptions{.utcNow = [] { return *ParseUtcText("2025-06-21T02:42:00Z"); }});
    EXPECT_GT(night->CountVisible(kNightWaterAttr), 1000);
    EXPECT_GT(night->CountVisible(kNightLandAttr), 1000);

    // Detail while turning: an arrow key draws the map, not the outline.
    const auto detail = RunKeys(open + "Left Left Enter Esc Esc Right wait:3000");
    EXPECT_TRUE(detail->s.liveDetail);
    EXPECT_GT(detail->CountVisible(kLandAttr), 1000);

    const auto off = RunKeys(open + "Left Enter Esc Esc wait:3000");
    EXPECT_TRUE(LastNames(off->s.scene).empty());
    EXPECT_GT(names, 0u);
    EXPECT_LT(off->CountVisible(15), cityPixels);

    const auto field = RunKeys(open + "Left Enter");
    EXPECT_EQ(field->Row(25), " Features: Mountains[ON ] Cities[ON ] Night_side[OFF] Detail[OFF] Names[OFF]");
}

// The night water has a darker water colour of its own, not the
// background's, and Color > Water recolours it at once.
TEST_F(GlobeNames, NightWaterDiffersFromTheBackgroundAndFollowsTheWaterColour)
{
    const RunOptions at{.utcNow = [] { return *ParseUtcText("2025-06-21T02:42:00Z"); }};
    const auto night = RunKeys("Enter wait:3000 N wait:2000", at);
    ASSERT_GT(night->CountVisible(kNightWaterAttr), 1000);
    const Screen::Palette& palette = night->screen.CurrentPalette();
    EXPECT_NE(palette[kNightWaterAttr], palette[kBackgroundAttr]);
    EXPECT_EQ(palette[kNightWaterAttr], DarkerColour(palette[kWaterAttr]));

    // Color, Water, one step up, Enter: day and night water change together.
    const auto recoloured = RunKeys("Enter wait:3000 N wait:2000 Esc Right Right Right Enter Enter Up Enter", at);
    const Screen::Palette& after = recoloured->screen.CurrentPalette();
    EXPECT_NE(after[kWaterAttr], palette[kWaterAttr]);
    EXPECT_EQ(after[kNightWaterAttr], DarkerColour(after[kWaterAttr]));
    EXPECT_NE(after[kNightWaterAttr], palette[kNightWaterAttr]);

    // Off again: the band tint it shares comes back.
    const auto day = RunKeys("Enter wait:3000 N wait:2000 N wait:2000", at);
    EXPECT_EQ(day->CountVisible(kNightWaterAttr), 0);
    EXPECT_EQ(day->screen.CurrentPalette()[kNightWaterAttr], kBandTintColour);
}

}  // namespace
