#pragma once
// Random key scripts for soaking the whole program: every key the headless
// runner can type, random text for the prompts, waits that let rotation
// run, and starts with rotation on or off. A seed gives the same script and
// settings file on every machine, so a failing seed replays exactly.

#include <array>
#include <cstdint>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

#include "mapdata/data_file.h"
#include "screen/display.h"
#include "screen/headless/headless_backend.h"
#include "screen/key_script.h"
#include "shell/program.h"

namespace soak {

constexpr std::array<std::string_view, 34> kKeyNames = {
    "Enter", "Esc", "Tab", "ShiftTab", "Backspace", "Up",    "Down", "Left",  "Right", "PgUp",  "PgDn", "Home",
    "End",   "Ins", "Del", "Space",    "CtrlQ",     "CtrlY", "Plus", "Minus", "Slash", "Quote", "F1",   "F2",
    "F3",    "F4",  "F5",  "F6",       "F7",        "F8",    "F9",   "F10",   "CtrlA", "CtrlZ",
};

// Keys that get somewhere: into the menus, through them, and out.
constexpr std::array<std::string_view, 7> kMovingKeys = {"Enter", "Esc", "Left", "Right", "Up", "Down", "Enter"};

// Characters prompts see: digits and signs for numbers, letters for names,
// and a few that no prompt takes.
constexpr std::string_view kTextCharacters = "0123456789.-+ eE abcdefghijklmnopqrstuvwxyz,'/\\";

// Rotation on at one degree per frame, from the globe.
constexpr std::string_view kRotationOn = "Esc Left Left Left Enter Enter Up Enter CtrlY '7' Enter";

inline std::string RandomText(std::mt19937& rng)
{
    std::string text;
    const int length = std::uniform_int_distribution<int>(0, 18)(rng);
    std::uniform_int_distribution<size_t> pick(0, kTextCharacters.size() - 1);
    for (int i = 0; i < length; ++i) {
        const char c = kTextCharacters[pick(rng)];
        if (c != '\'') text += c;  // a quote would end the quoted token
    }
    return "'" + text + "'";
}

inline std::string Token(std::mt19937& rng)
{
    const int kind = std::uniform_int_distribution<int>(0, 99)(rng);
    if (kind < 45)
        return std::string(kMovingKeys[std::uniform_int_distribution<size_t>(0, kMovingKeys.size() - 1)(rng)]);
    if (kind < 70) return std::string(kKeyNames[std::uniform_int_distribution<size_t>(0, kKeyNames.size() - 1)(rng)]);
    if (kind < 80) return RandomText(rng);
    if (kind < 88) return std::string(1, "zZcC+-/0123456789"[std::uniform_int_distribution<int>(0, 16)(rng)]);
    if (kind < 95) return "wait:" + std::to_string(std::uniform_int_distribution<int>(0, 400)(rng));
    return std::string(kRotationOn);
}

struct Run {
    std::string keys;
    std::string settings;  // KESTRAN.CFG to start with; "" for none
    std::string mapArgument;
};

inline Run RandomRun(uint32_t seed)
{
    std::mt19937 rng(seed);
    Run run;
    const int tokens = std::uniform_int_distribution<int>(5, 120)(rng);
    run.keys = "Enter";
    for (int i = 0; i < tokens; ++i) run.keys += " " + Token(rng);
    // Half the runs start from saved settings, half of those rotating.
    const int start = std::uniform_int_distribution<int>(0, 3)(rng);
    if (start >= 2) {
        run.settings = std::string("world50a.ks1\r\n ") + (start == 3 ? "1" : "0") +
                       "  3 \r\n 0  1  0  1  15  20 \r\n 1 \r\n 2.5 \r\n 1  .5 -.7 \r\n 1  20  25  3  5  10  8  0 \r\n";
    }
    constexpr std::array<const char*, 4> kMaps = {"", "", "europe.ks1", "missing.ks1"};
    run.mapArgument = kMaps[std::uniform_int_distribution<size_t>(0, kMaps.size() - 1)(rng)];
    return run;
}

// Runs the program on one random script in the current directory, which
// holds the data files; any exception other than the script's end escapes.
// A run lasts at most `maxMs` of virtual time after its last key.
inline void RunSeed(uint32_t seed, int64_t maxMs = 3000)
{
    const Run run = RandomRun(seed);
    std::error_code ignored;
    std::filesystem::remove("KESTRAN.CFG", ignored);
    if (!run.settings.empty()) WriteTextToFile("KESTRAN.CFG", run.settings);
    std::string error;
    auto script = ParseKeyScript(run.keys, error);
    if (!script) throw std::runtime_error("seed " + std::to_string(seed) + ": " + error);
    HeadlessBackend backend(std::move(*script), maxMs);
    Screen screen(backend);
    try {
        RunProgram(screen, run.mapArgument);
    } catch (const ScriptFinished&) {
    }
}

}  // namespace soak
