#include "view/water_flood.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "tests/screen/fake_backend.h"

namespace {

constexpr int kBorder = 9, kSea = 1, kStar = 15;

struct Page {
    std::vector<std::pair<float, float>> stars;
    std::vector<std::pair<float, float>> walls;  // border pixels besides the outline
    float radius = 300;
};

void Draw(Screen& screen, const Page& page)
{
    screen.ClearScreen();
    screen.SetWorldWindow(-640, -350, 640, 350);
    screen.DrawCircle(0, 0, page.radius, kBorder);
    for (const auto& [x, y] : page.stars) screen.SetPixel(x, y, kStar);
    for (const auto& [x, y] : page.walls) screen.SetPixel(x, y, kBorder);
}

// Drawing after drawing, the remembered flood paints what a flood of each
// page paints: when only pixels that are not the border change (stars in
// and outside the disc), when the border changes (a wall across the disc,
// another radius), when the page holds the sea's colour already, and from
// another seed.
TEST(WaterFlood, PaintsWhatTheFloodPaints)
{
    FakeBackend backendA, backendB;
    Screen remembered{backendA}, flooded{backendB};
    WaterFlood flood;
    std::vector<Page> pages(3);
    pages[1].stars = {{500, 300}, {10, 10}, {-200, 50}};
    pages[2].stars = {{-500, -300}, {20, -40}};
    Page wall = pages[1];
    for (float x = -320; x <= 320; x += 1) wall.walls.push_back({x, 100});
    pages.push_back(wall);
    pages.push_back(pages[0]);
    Page wider;
    wider.radius = 500;
    pages.push_back(wider);
    pages.push_back(wider);
    Page sea = pages[0];
    pages.push_back(sea);
    struct Step {
        size_t page;
        float seedY;
        bool seaOutside;
    };
    for (const Step step :
         {Step{0, 0, false}, Step{1, 0, false}, Step{2, 0, false}, Step{3, 0, false}, Step{3, 200, false},
          Step{4, 0, false}, Step{5, 0, false}, Step{6, 0, true}, Step{7, 0, false}}) {
        for (Screen* screen : {&remembered, &flooded}) {
            Draw(*screen, pages[step.page]);
            if (step.seaOutside) screen->SetPixel(600, 320, kSea);
        }
        flood.Fill(remembered, 0, step.seedY, kSea, kBorder);
        flooded.FloodFill(0, step.seedY, kSea, kBorder);
        ASSERT_EQ(remembered.PagePixels(remembered.ActivePage()), flooded.PagePixels(flooded.ActivePage()))
            << "page " << step.page << " seed " << step.seedY;
    }
}

TEST(WaterFlood, BorderComparisonOfEveryPathAgrees)
{
    // Pages equal in their border, or differing at one byte (a border
    // pixel more or less, or one of the sea) inside or beyond the run.
    std::mt19937 random(23);
    std::uniform_int_distribution<int> colour(0, 9);
    std::uniform_int_distribution<size_t> at(0, 999);
    std::vector<uint8_t> page(1000), known(1000);
    for (int trial = 0; trial < 300; ++trial) {
        for (size_t i = 0; i < page.size(); ++i) known[i] = page[i] = colour(random) < 2 ? kBorder : 0;
        const size_t where = at(random);
        if (trial % 3 == 1) page[where] = page[where] == kBorder ? 0 : kBorder;
        if (trial % 3 == 2) page[where] = kSea;
        const size_t n = static_cast<size_t>(trial) * 7 % page.size();
        const bool same = trial % 3 == 0 || where >= n;
        EXPECT_EQ(SameBorderNoFill(page.data(), known.data(), n, kBorder, kSea), same) << trial;
        EXPECT_EQ(SameBorderNoFillScalar(page.data(), known.data(), n, kBorder, kSea), same) << trial;
    }
}

}  // namespace
