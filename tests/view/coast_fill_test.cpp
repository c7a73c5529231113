// The coast fill on hand-made pages: the shores are drawn as the detailed
// drawing draws them (their pixels on the page, their points in the edges),
// and the map's answer for undecided pixels is a function the test counts.

#include "view/coast_fill.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "screen/display.h"
#include "tests/screen/fake_backend.h"

namespace {

constexpr int kWater = 1, kLand = 2, kCoast = 3, kUnknown = 15;

class CoastFillTest : public ::testing::Test {
protected:
    CoastFillTest() : screen(backend)
    {
        screen.SetScreenMode(ScreenMode::Graphics);
        screen.RewriteRows(
            [](int, std::span<uint8_t, Screen::kWidth> row) { std::fill(row.begin(), row.end(), kWater); });
    }

    // A closed shore through `corners`, drawn on the page and kept as an edge.
    void Shore(std::vector<PixelPoint> corners)
    {
        corners.push_back(corners.front());
        screen.DrawPixelPolyline(corners, kCoast);
        edges.Add(corners);
    }
    // An open shore, drawn and kept as an edge.
    void Line(const std::vector<PixelPoint>& points)
    {
        screen.DrawPixelPolyline(points, kCoast);
        edges.Add(points);
    }
    // A wall of coast pixels across the whole screen that no edge stands for.
    void Wall(int32_t row) { screen.DrawPixelLine(0, row, Screen::kWidth - 1, row, kCoast); }

    void Fill(bool mapSaysLand)
    {
        fill.Fill(screen, edges, {kWater, kLand, kCoast, kUnknown}, {}, [&](int32_t, int32_t) {
            ++lookups;
            return mapSaysLand;
        });
    }
    int At(int32_t x, int32_t y) const
    {
        return screen.PagePixels(screen.ActivePage())[static_cast<size_t>(y) * Screen::kWidth + static_cast<size_t>(x)];
    }

    FakeBackend backend;
    Screen screen;
    CoastEdges edges;
    CoastFill fill;
    int lookups = 0;
};

// Land lies on the left of a shore: going down the screen it lies to the
// east, so a land ring runs down its west side and a lake ring up it.
TEST_F(CoastFillTest, APixelSmallLakeInsideLandStaysWaterWithoutAskingTheMap)
{
    Shore({{100, -5}, {100, 355}, {500, 355}, {500, -5}});    // land from the top edge to the bottom
    Shore({{300, 200}, {300, 196}, {302, 196}, {302, 200}});  // a lake one pixel wide inside
    Fill(/*mapSaysLand=*/true);
    EXPECT_EQ(lookups, 0);
    for (int32_t y = 197; y <= 199; ++y) EXPECT_EQ(At(301, y), kWater) << y;
    for (const auto& [x, y] : {std::pair{299, 198}, std::pair{303, 198}, std::pair{301, 195}, std::pair{301, 201},
                               std::pair{101, 0}, std::pair{499, 349}})
        EXPECT_EQ(At(x, y), kLand) << x << "," << y;
    EXPECT_EQ(At(50, 198), kWater);
    EXPECT_EQ(At(550, 198), kWater);
}

// Undecided spans take the colour of decided pixels above or below them,
// passing down and up the screen until nothing changes: a channel that
// winds down, up and down again between shores is decided by one answer
// of the map at its start, not by the one crossing each span rests on.
TEST_F(CoastFillTest, AWindingChannelIsDecidedFromOneAnswerOfTheMap)
{
    // Shores running down the screen (land to their east) from the top or
    // the bottom edge, leaving gaps alternately at the bottom and the top.
    for (int32_t k = 1; k <= 5; ++k) {
        const int32_t x = k * 106;
        const bool gapBelow = k % 2 == 1;
        Line({{x, gapBelow ? -1 : 30}, {x, gapBelow ? 320 : Screen::kHeight}});
    }
    Fill(/*mapSaysLand=*/false);
    EXPECT_EQ(lookups, 1);
    for (int32_t x = 50; x < Screen::kWidth; x += 106)
        for (int32_t y : {10, 175, 340}) EXPECT_EQ(At(x, y), kWater) << x << "," << y;
}

// Regions that only the map can decide: a bounded number of answers is
// asked for, and what is left after them is water, the colour of most of
// the Earth.
TEST_F(CoastFillTest, AfterTheLastAnswerOfTheMapTheRestIsWater)
{
    constexpr int32_t kBands = 20;
    for (int32_t k = 1; k < kBands; ++k) Wall(k * (Screen::kHeight / kBands));
    Fill(/*mapSaysLand=*/true);
    ASSERT_EQ(lookups, 16);
    for (int32_t k = 0; k < kBands; ++k) {
        const int32_t y = k * (Screen::kHeight / kBands) + 3;
        EXPECT_EQ(At(320, y), k < lookups ? kLand : kWater) << "band " << k;
    }
}

}  // namespace
