// What a detailed frame asks of the display model: thousands of short map
// segments, a globe outline, a few large fills and many small ones.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "screen/display.h"
#include "tests/screen/fake_backend.h"

namespace {

// Times DrawLine alone: the segments are made before the timed loop, and the fixed seed 1 gives
// each run the same ones, so results can be compared.
void ShortLines(benchmark::State& state)
{
    FakeBackend backend;
    Screen screen(backend);
    screen.SetScreenMode(ScreenMode::Graphics);
    screen.SetWorldWindow(-8000, -5833, 8000, 5833);
    std::mt19937 random(1);
    // Starts within 6000 and steps within 150 keep x inside the window's 8000, while y can pass
    // 5833, so some segments reach beyond the top or bottom edge.
    std::uniform_real_distribution<float> position(-6000, 6000), step(-150, 150);
    std::vector<std::array<float, 4>> segments(5000);
    for (auto& s : segments) {
        s[0] = position(random);
        s[1] = position(random);
        s[2] = s[0] + step(random);
        s[3] = s[1] + step(random);
    }
    for (auto _ : state)
        for (const auto& s : segments) screen.DrawLine(s[0], s[1], s[2], s[3], 9);
    // Counts 5000 items an iteration, so the reported rate is in segments.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(segments.size()));
}
BENCHMARK(ShortLines);

// Each iteration starts from a cleared screen, since fills over the last frame's pixels would be
// different work.
void GlobeFill(benchmark::State& state)
{
    FakeBackend backend;
    Screen screen(backend);
    screen.SetScreenMode(ScreenMode::Graphics);
    for (auto _ : state) {
        screen.ClearScreen();
        screen.DrawCircle(320, 175, 250, 9);
        screen.FloodFill(320, 175, 6, 9);
        for (int k = 0; k < 100; ++k) {
            // For k = 37 this is column 7, row 3: a circle at x 388, y 132.
            const int column = k % 10, row = k / 10;
            const auto x = static_cast<float>(150 + column * 34), y = static_cast<float>(60 + row * 24);
            screen.DrawCircle(x, y, 8, 9);
            screen.FloodFill(x, y, 1, 9);
        }
    }
}
BENCHMARK(GlobeFill);

}  // namespace

BENCHMARK_MAIN();
