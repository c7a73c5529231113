// Speed of the globe drawing on the headless display: the detailed drawing
// of the first view, the outline redraw and one rotation frame, on the
// world map of the data builder when it is there and otherwise on a
// generated world of the same size. The argument of the *_Size benchmarks
// is the map size in percent, to show how the time grows with the points.

#include <benchmark/benchmark.h>

#include <string>

#include "tests/view/world_scene.h"
#include "view/detailed_map.h"
#include "view/grid.h"
#include "view/key_stop.h"
#include "view/outline_view.h"

namespace {

using world_scene::Scene;

void Label(benchmark::State& state, const Scene& scene)
{
    state.SetLabel(scene.source);
    state.counters["points"] = scene.Points();
}

void BM_DetailedMap(benchmark::State& state)
{
    Scene scene(100);
    for (auto _ : state) {
        scene.DetailedFrame();
        benchmark::DoNotOptimize(scene.screen.PagePixels(1).data());
    }
    Label(state, scene);
}
BENCHMARK(BM_DetailedMap)->Unit(benchmark::kMillisecond);

// The slowest regional view found: Europe at magnification 3, the most
// coast on the screen at once.
void BM_DetailedMapRegional(benchmark::State& state)
{
    Scene scene(100, true, "europe.ks1");
    scene.Look(50, 10, 3);
    for (auto _ : state) {
        scene.DetailedFrame();
        benchmark::DoNotOptimize(scene.screen.PagePixels(1).data());
    }
    Label(state, scene);
}
BENCHMARK(BM_DetailedMapRegional)->Unit(benchmark::kMillisecond);

// Europe at magnification 60 over the Alps: the window holds a sliver of
// the map, and the time should follow what is on it.
void BM_DetailedMapZoomed(benchmark::State& state)
{
    Scene scene(100, true, "europe.ks1");
    scene.Look(46, 8, 60);
    for (auto _ : state) {
        scene.DetailedFrame();
        benchmark::DoNotOptimize(scene.screen.PagePixels(1).data());
    }
    Label(state, scene);
}
BENCHMARK(BM_DetailedMapZoomed)->Unit(benchmark::kMillisecond);

// The views a user reaches, map by map from the globe to the closest
// magnification: the first argument picks the map and its centre, the
// second is the magnification in hundredths.
void BM_DetailedMapViews(benchmark::State& state)
{
    static const struct {
        const char* map;
        float lat, lon;
    } kMaps[] = {{"world50a.ks1", 48.85f, 2.35f}, {"europe.ks1", 46, 8}, {"asia.ks1", 35, 100}};
    const auto& m = kMaps[state.range(0)];
    Scene scene(100, true, m.map);
    scene.Look(m.lat, m.lon, static_cast<float>(state.range(1)) / 100);
    for (auto _ : state) {
        scene.DetailedFrame();
        benchmark::DoNotOptimize(scene.screen.PagePixels(1).data());
    }
    Label(state, scene);
}
BENCHMARK(BM_DetailedMapViews)
    ->Args({0, 83})
    ->Args({0, 200})
    ->Args({0, 500})
    ->Args({0, 1200})
    ->Args({1, 100})
    ->Args({1, 300})
    ->Args({1, 800})
    ->Args({1, 2000})
    ->Args({1, 6000})
    ->Args({2, 100})
    ->Args({2, 300})
    ->Unit(benchmark::kMillisecond);

// The first view with the night side on, the terminator across its middle
// (an equinox at noon at Greenwich).
void BM_DetailedMap_NightSide(benchmark::State& state)
{
    Scene scene(100);
    scene.s.nightSideOn = true;
    scene.s.utcNow = [] { return UtcSeconds{1742472000}; };  // 2025-03-20T12:00:00Z
    for (auto _ : state) {
        scene.DetailedFrame();
        benchmark::DoNotOptimize(scene.screen.PagePixels(1).data());
    }
    Label(state, scene);
}
BENCHMARK(BM_DetailedMap_NightSide)->Unit(benchmark::kMillisecond);

void BM_OutlineView(benchmark::State& state)
{
    Scene scene(100);
    for (auto _ : state) {
        KeyStop stop;
        DrawOutlineView(scene.s, stop);
        benchmark::DoNotOptimize(scene.screen.PagePixels(0).data());
    }
    Label(state, scene);
}
BENCHMARK(BM_OutlineView)->Unit(benchmark::kMillisecond);

// The outline redraw with a user grid: the first argument is the latitude
// spacing in hundredths of a degree, the second the longitude spacing in
// degrees (from 6 on the circles take the latitude spacing as their step,
// the costliest grid): what the smallest spacing accepted costs.
void BM_OutlineView_GridSpacing(benchmark::State& state)
{
    Scene scene(100);
    scene.s.gridAuto = false;
    scene.s.latSpacing = static_cast<float>(state.range(0)) / 100;
    scene.s.lonSpacing = static_cast<float>(state.range(1));
    scene.store.freeMemory = [] { return int64_t{64} << 20; };
    BuildGridArrays(scene.s);
    BuildMeridianTable(scene.s);
    for (auto _ : state) {
        KeyStop stop;
        DrawOutlineView(scene.s, stop);
        benchmark::DoNotOptimize(scene.screen.PagePixels(0).data());
    }
    Label(state, scene);
}
BENCHMARK(BM_OutlineView_GridSpacing)
    ->Args({100, 1})
    ->Args({100, 6})
    ->Args({50, 6})
    ->Args({25, 6})
    ->Args({10, 6})
    ->Unit(benchmark::kMillisecond);

void BM_RotationFrame(benchmark::State& state)
{
    Scene scene(100);
    for (auto _ : state) {
        scene.RotationFrame();
        benchmark::DoNotOptimize(scene.screen.PagePixels(0).data());
    }
    Label(state, scene);
}
BENCHMARK(BM_RotationFrame)->Unit(benchmark::kMillisecond);

// Generated worlds of two sizes (argument: percent of the full size).
void BM_DetailedMap_Size(benchmark::State& state)
{
    Scene scene(static_cast<int>(state.range(0)), false);
    for (auto _ : state) {
        scene.DetailedFrame();
        benchmark::DoNotOptimize(scene.screen.PagePixels(1).data());
    }
    Label(state, scene);
}
BENCHMARK(BM_DetailedMap_Size)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

// The line classes alone, without background and fills.
void BM_LineClasses_Size(benchmark::State& state)
{
    Scene scene(static_cast<int>(state.range(0)), false);
    for (auto _ : state) {
        for (LineClass c : {LineClass::CoastB, LineClass::CoastA, LineClass::CoastC, LineClass::Country,
                            LineClass::State, LineClass::River}) {
            DrawLineClass(scene.s, c, kCoastAttr);
        }
        benchmark::DoNotOptimize(scene.screen.PagePixels(1).data());
    }
    Label(state, scene);
}
BENCHMARK(BM_LineClasses_Size)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
