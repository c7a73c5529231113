// Reading a full map: six classes of 32767 points in segments of 20, first
// as a pure parse of the bytes, then through LoadMap with its progress
// numbers on the status line.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "mapdata/data_file.h"
#include "mapdata/map_file.h"
#include "mapdata/map_loader.h"
#include "mapdata/map_store.h"
#include "screen/backend.h"
#include "screen/display.h"

namespace {

// Builds the map in memory and returns its file bytes, so both benchmarks below work on the same
// input.
std::vector<uint8_t> FullMap()
{
    static const int16_t codes[] = {1000, 2000, 4000, 5000, 6000, 7000};
    MapFileContents c;
    c.waterSet = -1;
    for (int16_t code : codes) {
        // The last p is 32740, giving 1638 segments or 32760 points a class, which still fits a
        // signed 16-bit count.
        for (int p = 0; p + 20 <= 32760; p += 20) {
            MapRecord r{code, {}};
            for (int i = 0; i < 20; ++i)
                r.points.push_back({static_cast<int16_t>(p % 6000), static_cast<int16_t>(i), 100});
            c.records.push_back(std::move(r));
        }
    }
    return WriteMapFile(c);
}

// Stands in for a real display: a key poll is answered at once, tones do nothing and the clock
// stands still, so no waiting enters the timing.
class QuietBackend : public Backend {
public:
    std::string PollKey(const Screen&) override { return "\r"; }
    void Tone(float, float) override {}
    double Seconds() override { return 0; }
};

void BM_ParseMapFile(benchmark::State& state)
{
    // Built once, outside the loop, so that only the parse is timed.
    const auto bytes = FullMap();
    for (auto _ : state) {
        auto map = ParseMapFile(bytes);
        // Keeps the compiler from dropping a parse whose result nobody uses.
        benchmark::DoNotOptimize(map);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ParseMapFile)->Unit(benchmark::kMillisecond);

// Times the load from disk, finding and reading the file included; writing the file and removing
// its folder stay outside the loop.
void BM_LoadMapWithProgress(benchmark::State& state)
{
    const auto dir = std::filesystem::temp_directory_path() / "kestran-bench-map";
    std::filesystem::create_directories(dir);
    const auto path = (dir / "full.ks1").string();
    WriteBytesToFile(path, FullMap());
    QuietBackend backend;
    Screen screen(backend);
    MapStore s;
    // Reports a fixed 1 GiB free, so the result does not hang on the machine's memory.
    s.freeMemory = [] { return int64_t{1} << 30; };
    for (auto _ : state) benchmark::DoNotOptimize(LoadMap(screen, s, path, 0));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadMapWithProgress)->Unit(benchmark::kMillisecond);

}  // namespace
