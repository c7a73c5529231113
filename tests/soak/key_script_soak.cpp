// kestran-soak: runs the whole program headless on random key scripts, one
// seed after the other from the first, until the time is up.
//
//   kestran-soak DATA_DIR SECONDS [FIRST_SEED]
//
// The data files are linked into a scratch folder that is the current one
// during the runs. Each seed is named on stderr before it runs, so the last
// one named is the one a sanitizer report belongs to; a failing seed goes
// into tests/soak/seeds.txt, which the normal tests replay.

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "tests/soak/random_key_script.h"

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: kestran-soak DATA_DIR SECONDS [FIRST_SEED]\n");
        return 2;
    }
    const fs::path data = fs::absolute(argv[1]);
    const double seconds = std::stod(argv[2]);
    uint32_t seed = argc == 4 ? static_cast<uint32_t>(std::stoul(argv[3])) : 1;

    std::string scratch = (fs::temp_directory_path() / "kestran-soak-XXXXXX").string();
    if (!mkdtemp(scratch.data())) return 2;
    // The settings file is left out: Save! would write through the link.
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().filename() != "KESTRAN.CFG")
            fs::create_symlink(entry.path(), fs::path(scratch) / entry.path().filename());
    fs::current_path(scratch);

    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    int runs = 0;
    int status = 0;
    for (; elapsed() < seconds; ++seed, ++runs) {
        std::fprintf(stderr, "seed %u\n", seed);
        try {
            soak::RunSeed(seed);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "seed %u failed: %s\n", seed, e.what());
            status = 1;
            break;
        }
    }
    fs::current_path(data);
    fs::remove_all(scratch);
    std::printf("kestran-soak: %d runs, seeds %u to %u, %.0f s%s\n", runs, seed - runs, seed - 1, elapsed(),
                status == 0 ? ", no failure" : "");
    return status;
}
