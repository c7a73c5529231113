#pragma once
// What the map data tests share: a scripted backend, a screen, a map store,
// and a fresh current directory per test for the data files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "mapdata/map_store.h"
#include "screen/backend.h"
#include "screen/display.h"
#include "tests/scratch_work_dir.h"

// Keys come from a script; running out of keys ends the program with
// status 99 so that a test waiting for a key it never gets fails instead
// of hanging.
class ScriptedBackend : public Backend {
public:
    std::deque<std::string> keys;
    std::vector<float> toneHz;
    int polls = 0;
    // The visible text at each poll: what the user saw when pressing a key.
    std::vector<Screen::TextRows> seen;
    std::vector<int> seenPalette0;

    std::string PollKey(const Screen& screen) override
    {
        ++polls;
        seen.push_back(screen.VisibleText());
        seenPalette0.push_back(screen.CurrentPalette()[0]);
        if (keys.empty()) throw ProgramExit{99};
        std::string k = keys.front();
        keys.pop_front();
        return k;
    }
    void Tone(float frequencyHz, float) override { toneHz.push_back(frequencyHz); }
    double Seconds() override { return 0; }
};

class MapDataTest : public ::testing::Test {
protected:
    ScriptedBackend backend;
    Screen screen{backend};
    MapStore state;

    void SetUp() override { workDir_.emplace("mapdata"); }
    void TearDown() override { workDir_.reset(); }

    // Text of a row of the visible page, trailing spaces removed.
    std::string Row(int row) const
    {
        const auto& cells = screen.VisibleText()[row - 1];
        std::string text(cells.begin(), cells.end());
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
    std::string RowFrom(int row, int column, int length) const
    {
        return RowFrom(screen.VisibleText(), row, column, length);
    }
    static std::string RowFrom(const Screen::TextRows& rows, int row, int column, int length)
    {
        const auto& cells = rows[row - 1];
        return std::string(cells.begin() + column - 1, cells.begin() + column - 1 + length);
    }
    // Whether any pixel of a text cell on the visible page has `attribute`.
    bool CellHas(int row, int column, int attribute) const
    {
        const auto& px = screen.VisiblePixels();
        for (int y = 0; y < Screen::kCellHeight; ++y)
            for (int x = 0; x < Screen::kCellWidth; ++x) {
                const int px_x = (column - 1) * Screen::kCellWidth + x;
                const int px_y = (row - 1) * Screen::kCellHeight + y;
                if (px[px_y * Screen::kWidth + px_x] == attribute) return true;
            }
        return false;
    }

private:
    std::optional<ScratchWorkDir> workDir_;
};
