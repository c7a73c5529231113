#pragma once
// Fuzz targets of the program's core, beyond the file readers: the data
// files as the loader and the drawing use them, the key-script parser of
// kestran-shot and the line editor. Shared by the libFuzzer targets and the
// unit test that replays every input that ever made one of them fail.
//
// ProgramFiles: a fuzzed map, water file, mountain file and cities file are
// loaded from the current folder by the map loader, and the detailed view
// and the outline are drawn from them headless, from a fuzzed centre and
// magnification. Input: byte 0 the centre latitude, byte 1 the longitude,
// byte 2 the magnification (bits 0-2) and the switches (labels, stars,
// scale), then three 16-bit lengths (water, mountain, cities file) and the
// files back to back; the map takes the rest.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "geometry/fixed_math.h"
#include "mapdata/data_file.h"
#include "mapdata/map_file.h"
#include "mapdata/map_loader.h"
#include "mapdata/water_file.h"
#include "screen/display.h"
#include "screen/headless/headless_backend.h"
#include "screen/key_script.h"
#include "screen/line_editor.h"
#include "shell/program_state.h"
#include "shell/startup.h"
#include "view/detailed_map.h"
#include "view/grid.h"
#include "view/key_stop.h"
#include "view/mark_overlay.h"
#include "view/outline_view.h"
#include "view/view_geometry.h"

namespace fuzz_program {

inline void Check(bool promise)
{
    if (!promise) std::abort();
}

inline constexpr size_t kHeadBytes = 9;
inline constexpr char kMapName[] = "fuzz.ks1";

// A user who answers every wait after a while: warnings wait for a key.
class AnsweringBackend : public Backend {
public:
    std::string PollKey(const Screen&) override { return ++polls_ % 64 == 0 ? "\r" : ""; }
    void Tone(float, float) override {}
    double Seconds() override { return seconds_ += 0.001; }

private:
    uint64_t polls_ = 0;
    double seconds_ = 0;
};

inline std::span<const uint8_t> Take(std::span<const uint8_t>& rest, size_t length)
{
    length = std::min(length, rest.size());
    const auto part = rest.first(length);
    rest = rest.subspan(length);
    return part;
}

inline void Write(const std::string& name, std::span<const uint8_t> bytes)
{
    std::error_code ignored;
    std::filesystem::remove(name, ignored);
    if (!bytes.empty()) WriteBytesToFile(name, bytes);
}

// The magnifications a view is drawn at; the last choice is the map's own
// limit, as far as a user may zoom.
inline constexpr std::array<float, 7> kMagnifications = {0.05f, 0.83333f, 1.5f, 2.5f, 6, 12, 40};

// The files are written to the current folder, which the caller chose.
inline void ProgramFiles(std::span<const uint8_t> input)
{
    if (input.size() < kHeadBytes) return;
    std::span<const uint8_t> rest = input;
    const auto head = Take(rest, kHeadBytes);
    const auto length = [&](int i) { return static_cast<size_t>(head[3 + 2 * i] | (head[4 + 2 * i] << 8)); };
    const auto water = Take(rest, length(0));
    const auto mountains = Take(rest, length(1));
    const auto cities = Take(rest, length(2));
    Write(kMapName, rest);
    Write("mountain.1ks", mountains);
    Write("cities.1ks", cities);
    for (int set = 0; set <= 20; set += 5) Write(WaterFileName(set), water);

    AnsweringBackend backend;
    Screen screen(backend);
    ProgramState s(screen);
    SetStartValues(s);
    BuildCircleTable(s);
    screen.SetScreenMode(ScreenMode::Graphics);
    if (LoadMap(s.screen, s.store, kMapName, SceneListBytes(s.scene)) != kLoadOk) return;

    const uint8_t flags = head[2];
    s.scene.view.tiltAngle = static_cast<float>(-(static_cast<int8_t>(head[0]) * 90.0 / 128) * kDegToRad);
    s.scene.view.spinAngle = static_cast<float>(-(static_cast<int8_t>(head[1]) * 180.0 / 128) * kDegToRad);
    s.scene.view.magnification = (flags & 7) < 7 ? kMagnifications[flags & 7] : s.store.map.maxMagnification;
    s.scene.gridLabelsOn = (flags >> 3) & 1;
    s.scene.starsOn = (flags >> 4) & 1;
    s.scene.scaleOn = (flags >> 5) & 1;
    SetMagnification(s.scene, s.scene.view.magnification);
    BuildViewMatrix(s.scene.view, s.scene.matrix);
    BuildGridArrays(s.scene);
    BuildMeridianTable(s.scene);
    EstimateVisibleRegion(s.scene);
    s.scene.pages = {1, 0};
    screen.SetPages(1, 0);
    SetNormalWindow(s.scene);
    KeyStop stop;
    stop.drawToEnd = true;
    DrawDetailedMap(s.scene, stop);
    DrawOutlineView(s.scene, stop);
}

// Any text is either refused with a reason or gives steps the headless
// backend can play, each key a one-character or an extended key string and
// each number inside its documented range (screen/key_script.h).
inline void KeyScript(std::span<const uint8_t> input)
{
    const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
    std::string error;
    const auto steps = ParseKeyScript(text, error);
    if (!steps) {
        Check(!error.empty());
        return;
    }
    for (const ScriptStep& step : *steps) {
        switch (step.kind) {
        case ScriptStep::Kind::Key:
            Check(step.key.size() == 1 || (step.key.size() == 2 && step.key[0] == '\0'));
            break;
        case ScriptStep::Kind::Wait:
            Check(step.waitMs >= kWaitRange.low && step.waitMs <= kWaitRange.high);
            break;
        case ScriptStep::Kind::Snap:
            Check(!step.file.empty());
            break;
        case ScriptStep::Kind::Mouse: {
            const MouseEvent& m = step.mouse;
            if (m.kind == MouseEvent::Kind::Wheel) {
                Check(m.notches != 0 && m.notches >= kWheelRange.low && m.notches <= kWheelRange.high);
                break;
            }
            Check(m.x >= kPixelXRange.low && m.x <= kPixelXRange.high);
            Check(m.y >= kPixelYRange.low && m.y <= kPixelYRange.high);
            break;
        }
        }
    }
    (void)NamedKey(text);
    // The number reader alone, on the whole input, against every range.
    for (const ScriptNumberRange& range : {kWaitRange, kWheelRange, kPixelXRange, kPixelYRange})
        if (const auto n = ScriptNumber(text, range)) Check(*n >= range.low && *n <= range.high);
}

// The sets the prompts pass, and every character.
inline const std::array<std::string, 3> kAllowed = {
    "0123456789.-+ ", "",
    std::string(" !\"#$%&'()*+,-./0123456789:;<=>?@"
                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")};

inline std::vector<std::string> Keys(std::span<const uint8_t> bytes)
{
    std::vector<std::string> keys;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == 0 && i + 1 < bytes.size()) {
            keys.push_back(std::string(1, '\0') + static_cast<char>(bytes[++i]));
        } else {
            keys.push_back(std::string(1, static_cast<char>(bytes[i])));
        }
    }
    return keys;
}

// Any field width, start text, cursor and keys keep the field within its
// width, and the editor on the screen, placed anywhere on the status line,
// ends or waits without harm.
//
// Input: byte 0 the width, byte 1 the cursor, byte 2 the column and the
// allowed characters, then the start text up to a byte 0, then the keys:
// a byte 0 and the next byte form an extended key, any other byte a key.
inline void LineEditor(std::span<const uint8_t> input)
{
    if (input.size() < 3) return;
    const uint8_t* data = input.data();
    const size_t size = input.size();
    const int width = 1 + data[0] % 79;
    const int cursor = data[1] % 100 - 10;
    const int column = 1 + data[2] % 80;
    const std::string& allowed = kAllowed[(data[2] >> 6) % kAllowed.size()];
    const std::span<const uint8_t> rest(data + 3, size - 3);
    size_t textEnd = 0;
    while (textEnd < rest.size() && rest[textEnd] != 0) ++textEnd;
    const std::string text(reinterpret_cast<const char*>(rest.data()), textEnd);
    const auto keys = Keys(rest.subspan(std::min(textEnd + 1, rest.size())));

    EditField field = StartEdit(text, cursor, width);
    for (const std::string& key : keys) {
        const EditStep step = ApplyEditKey(field, key, allowed);
        Check(static_cast<int>(field.field.size()) == width);
        Check(field.end >= 0 && field.end <= width && field.cursor >= 0 && field.cursor <= width);
        if (step.done) {
            Check(static_cast<int>(step.result.size()) <= width);
            break;
        }
    }

    std::vector<ScriptStep> script;
    for (const std::string& key : keys) script.push_back({ScriptStep::Kind::Key, key, 0, {}, {}});
    HeadlessBackend backend(std::move(script), 100);
    Screen screen(backend);
    screen.SetScreenMode(ScreenMode::Graphics);
    screen.Locate(25, column);
    std::string edited = text;
    int at = cursor;
    try {
        LineEdit(screen, edited, allowed, at, width);
    } catch (const ScriptFinished&) {
    }
}

struct Target {
    const char* name;
    void (*run)(std::span<const uint8_t>);
};

inline constexpr Target kTargets[] = {
    {"program_files", ProgramFiles},
    {"key_script", KeyScript},
    {"line_editor", LineEditor},
};

}  // namespace fuzz_program
