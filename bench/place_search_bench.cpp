// The name search over the committed place index and name table: the
// first offer for a whole name and for the beginning of one, and a name
// nothing holds, each search reading the index afresh as Find does.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "places/name_code_file.h"
#include "places/place_search.h"

namespace {

namespace fs = std::filesystem;

// The committed place files in a folder of their own, made the current one.
NameCodeTable CommittedPlaces()
{
    const fs::path data = fs::path(KESTRAN_SOURCE_DIR) / "data";
    const fs::path dir = fs::temp_directory_path() / "kestran-bench-places";
    fs::create_directories(dir);
    for (const char* file : {"index.1ks", "names.1ks", "namecode.1ks"})
        fs::copy_file(data / file, dir / file, fs::copy_options::overwrite_existing);
    fs::current_path(dir);
    std::ifstream in("namecode.1ks", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return ParseNameCodes(text.str()).table.value_or(NameCodeTable{});
}

void BM_FirstPlaceNamed(benchmark::State& state, const char* typed)
{
    static const NameCodeTable names = CommittedPlaces();
    for (auto _ : state) benchmark::DoNotOptimize(FirstPlaceNamed(names, typed));
}

BENCHMARK_CAPTURE(BM_FirstPlaceNamed, whole_name, "timbuktu")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstPlaceNamed, beginning, "par")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstPlaceNamed, not_found, "xqzzy")->Unit(benchmark::kMillisecond);

}  // namespace
