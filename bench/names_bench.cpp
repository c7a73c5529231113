// What the names on the globe cost: placing and drawing them on the first
// view of the world map (the detailed drawing done once beforehand), with
// the place index and name codes of the committed data.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "places/name_codes.h"
#include "places/place_names.h"
#include "tests/view/world_scene.h"
#include "view/place_labels.h"

namespace {

using world_scene::Scene;

// The index is read from the current directory, as the program reads it.
PlaceNames CommittedPlaceNames(Scene& scene)
{
    const auto here = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(world_scene::WorldMapPath()).parent_path());
    PlaceNames names = ReadPlaceNames(LoadNameCodes(scene.screen));
    std::filesystem::current_path(here);
    return names;
}

// The names drawn over the detailed frame the scene shows.
void TimeNames(benchmark::State& state, Scene& scene)
{
    scene.DetailedFrame();
    for (auto _ : state) {
        DrawPlaceNames(scene.s);
        benchmark::DoNotOptimize(scene.screen.PagePixels(1).data());
    }
    state.counters["names"] = static_cast<double>(LastNames(scene.s).size());
    state.SetLabel(scene.source);
}

void BM_PlaceNames_FirstView(benchmark::State& state)
{
    Scene scene(100);
    scene.s.placeNames = CommittedPlaceNames(scene);
    TimeNames(state, scene);
}
BENCHMARK(BM_PlaceNames_FirstView)->Unit(benchmark::kMicrosecond);

// Europe at magnification 3: the most marks on the screen at once.
void BM_PlaceNames_Regional(benchmark::State& state)
{
    Scene scene(100, true, "europe.ks1");
    scene.s.placeNames = CommittedPlaceNames(scene);
    scene.Look(50, 10, 3);
    TimeNames(state, scene);
}
BENCHMARK(BM_PlaceNames_Regional)->Unit(benchmark::kMicrosecond);

}  // namespace
