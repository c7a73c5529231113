#pragma once
// What the shell tests share: a fresh current directory holding a small
// map (one island at 30N 90W, a river) and a name-code table, and two ways
// to drive the real program there with scripted keys: in this process on
// the headless backend (the state can then be looked at), or as the
// kestran-shot program (exit status, text rows and tones as a user of the
// runner sees them).

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "mapdata/data_file.h"
#include "mapdata/map_file.h"
#include "places/name_code_file.h"
#include "places/name_codes.h"
#include "screen/display.h"
#include "screen/headless/headless_backend.h"
#include "screen/key_script.h"
#include "shell/main_loop.h"
#include "shell/program_state.h"
#include "shell/startup.h"
#include "tests/scratch_work_dir.h"
#include "view/view_geometry.h"

namespace shell_test {

// A run of the program in this process. The state outlives the run so that
// tests can look at it.
struct ProgramRun {
    ProgramRun(std::vector<ScriptStep> script, int64_t maxMs) : backend(std::move(script), maxMs) {}
    HeadlessBackend backend;
    Screen screen{backend};
    ProgramState s{screen};
    int exitStatus = -1;  // -1: still running when the script ran out

    std::string Row(int row) const
    {
        const auto& cells = screen.VisibleText()[row - 1];
        std::string text(cells.begin(), cells.end());
        const size_t last = text.find_last_not_of(' ');
        return last == std::string::npos ? std::string() : text.substr(0, last + 1);
    }
    int Pixel(int x, int y) const { return screen.VisiblePixels()[y * Screen::kWidth + x]; }
    // Attributes found in a text cell of the visible page.
    std::vector<int> CellAttributes(int row, int column) const
    {
        std::array<bool, 16> seen{};
        for (int y = 0; y < Screen::kCellHeight; ++y)
            for (int x = 0; x < Screen::kCellWidth; ++x)
                seen[Pixel((column - 1) * Screen::kCellWidth + x, (row - 1) * Screen::kCellHeight + y)] = true;
        std::vector<int> out;
        for (int a = 0; a < 16; ++a)
            if (seen[a]) out.push_back(a);
        return out;
    }
    int CountVisible(int attribute) const
    {
        int n = 0;
        for (uint8_t a : screen.VisiblePixels()) n += a == attribute;
        return n;
    }
    bool HasTone(float hz, float ticks) const
    {
        for (const ToneRecord& t : backend.Tones())
            if (t.frequencyHz == hz && t.ticks == ticks) return true;
        return false;
    }
};

inline std::vector<ScriptStep> Script(const std::string& keys)
{
    std::string error;
    auto steps = ParseKeyScript(keys, error);
    EXPECT_TRUE(steps.has_value()) << error;
    return steps.value_or(std::vector<ScriptStep>{});
}

struct ShotResult {
    int status = -1;
    std::vector<std::string> rows;   // the 25 text rows of --text
    std::vector<std::string> tones;  // "tone 2000 Hz 1 ticks" lines
};

struct RunOptions {
    std::string mapArgument{};
    std::function<int64_t()> freeMemory{};
    std::function<int64_t()> utcNow{};  // the time the night side shows
    int64_t maxMs = 20000;              // virtual time after the last key
    int adapterClass = 5;
    // Virtual time the program runs on after the last key. The headless
    // runner takes two key polls without drawing in between for idleness,
    // which can happen inside a long drawing; this lets the drawing finish.
    int settleMs = 1000;
};

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        workDir_.emplace("shell");
        ASSERT_TRUE(WriteTextToFile(kNameCodeFile, WriteNameCodes({{"Atlantis"}, {"Mu"}})));
        WriteIslandMap("world50a.ks1");
    }
    void TearDown() override { workDir_.reset(); }

    // A square island 10 degrees wide about 30N 90W and a river across it.
    static void WriteIslandMap(const std::string& name, float maxMagnification = 3)
    {
        MapFileContents map;
        map.maxMagnification = maxMagnification;
        map.waterSet = -1;  // no water file
        map.title = "island";
        MapRecord coast{1000, {}};
        for (auto [lat, lon] : {std::pair{25, -95}, {25, -85}, {35, -85}, {35, -95}, {25, -95}})
            coast.points.push_back(LatLonToGlobePoint(static_cast<float>(lat), static_cast<float>(lon)));
        MapRecord river{7000, {LatLonToGlobePoint(28, -93), LatLonToGlobePoint(32, -87)}};
        map.records = {coast, river};
        ASSERT_TRUE(WriteBytesToFile(name, WriteMapFile(map)));
    }

    // Start-up and the main loop on the headless backend until the script is
    // used up or the program ends.
    static std::unique_ptr<ProgramRun> RunKeys(const std::string& keys, const RunOptions& options = {})
    {
        const std::string settle = options.settleMs > 0 ? " wait:" + std::to_string(options.settleMs) : "";
        auto run = std::make_unique<ProgramRun>(Script(keys + settle), options.maxMs);
        run->backend.SetAdapterClass(options.adapterClass);
        if (options.freeMemory) run->s.store.freeMemory = options.freeMemory;
        if (options.utcNow) run->s.scene.utcNow = options.utcNow;
        try {
            RunStartup(run->s, options.mapArgument);
            RunMainLoop(run->s);
        } catch (const ProgramExit& exit) {
            run->exitStatus = exit.status;
        } catch (const ScriptFinished& finished) {
            EXPECT_TRUE(finished.keysUsedUp) << "the program was not ready for every key of: " << keys;
        }
        return run;
    }

    // kestran-shot in the test directory with --text --tones.
    static ShotResult Shot(const std::string& keys, const std::string& mapArgument = "")
    {
        std::string command =
            std::string("'") + KESTRAN_SHOT_PATH + "' --text --tones --max-ms 20000 --keys \"" + keys + " wait:1000\"";
        if (!mapArgument.empty()) command += " '" + mapArgument + "'";
        ShotResult result;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return result;
        std::string out;
        std::array<char, 4096> buffer{};
        size_t n = 0;
        while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
        const int raw = pclose(pipe);
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::istringstream lines(out);
        std::string line;
        while (std::getline(lines, line)) {
            if (result.rows.size() < 25)
                result.rows.push_back(line);
            else
                result.tones.push_back(line);
        }
        return result;
    }

private:
    std::optional<ScratchWorkDir> workDir_;
};

}  // namespace shell_test
