#pragma once
// The whole program, from the first statement of start-up to Quit, on any
// backend.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class Screen;

// Where the first view is centred, from the start options: a latitude and
// longitude (with a magnification, or the saved one), else the first place
// the name search finds for `placeName`; with neither, the saved view.
struct StartView {
    std::optional<float> lat, lon, magnification;
    std::string placeName;
};

// What a runner may change about the program's surroundings. Empty members
// leave the real behaviour.
struct ProgramHooks {
    // Bytes of memory free for data (see mapdata/free_memory.h).
    std::function<int64_t()> freeMemory;
    // The time the night side shows, in seconds since 1970 (UTC).
    std::function<int64_t()> utcNow{};
    StartView startView = {};
};

// `mapArgument` is the command line taken whole as a map file name ("" for
// none). Returns the exit status once the program has ended (Quit, a fatal
// start-up error); other exceptions, such as a headless script running out,
// pass through.
int RunProgram(Screen& screen, const std::string& mapArgument, const ProgramHooks& hooks = {});
