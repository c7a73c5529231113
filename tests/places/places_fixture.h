#pragma once
// What the place tests share: a screen driven by the scripted backend, a
// fresh current directory for index.1ks, a small name-code table, and index
// files made by the index writer.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "geometry/lat_lon.h"
#include "mapdata/data_file.h"
#include "places/index_writer.h"
#include "places/name_codes.h"
#include "places/place_index.h"
#include "screen/code_page_437.h"
#include "screen/display.h"
#include "tests/scratch_work_dir.h"
#include "tests/screen/fake_backend.h"

// Codes 1 France, 2 Spain (group 1), 3 Brazil, 4 Chile (group 2),
// 5 Europe (group 3).
inline NameCodeTable TestNameCodes()
{
    NameCodeTable t;
    t.names = {"", "France", "Spain", "Brazil", "Chile", "Europe"};
    t.groups = {1, 3, 5, 6, 6};
    return t;
}

inline IndexEntry Town(std::string name, uint8_t country = 1, int32_t population = 1000, float lat = 10, float lon = 20)
{
    IndexEntry e;
    e.kind = 'T';
    e.name = std::move(name);
    e.code = country;
    e.number = population;
    e.point = LatLonToGlobePoint(lat, lon);
    return e;
}

inline IndexEntry River(std::string name, int16_t lengthKm = 500, uint8_t country = 1)
{
    IndexEntry e;
    e.kind = 'R';
    e.name = std::move(name);
    e.code = country;
    e.value = lengthKm;
    e.point = LatLonToGlobePoint(45, 5);
    return e;
}

inline IndexEntry CrossReference(std::string name, std::string targetName, int target)
{
    IndexEntry e;
    e.kind = 'A';
    e.name = std::move(name);
    e.second = std::move(targetName);
    e.target = target;
    return e;
}

// 200 towns: B000..B119 of France (group 1), M000..M079 of Brazil
// (group 2). Pages 1 and 2 are full, page 3 holds 24 names.
inline std::vector<IndexEntry> BrowserIndex()
{
    std::vector<IndexEntry> e;
    char b[8];
    for (int i = 0; i < 120; ++i) {
        std::snprintf(b, sizeof b, "B%03d", i);
        e.push_back(Town(b, 1, 1000 + i, 1, static_cast<float>(i) / 10));
    }
    for (int i = 0; i < 80; ++i) {
        std::snprintf(b, sizeof b, "M%03d", i);
        e.push_back(Town(b, 3, 5000 + i, -20, static_cast<float>(i) / 10));
    }
    return e;
}

inline const std::string kHint = "   <C>ontinue search; <Enter> to view";
inline const std::string kNotFound = " ...not found!  Hit any key to continue.";

// The keys a keyboard's text gives, one per code page 437 character.
inline std::vector<std::string> Utf8Keys(const std::string& utf8)
{
    std::vector<std::string> keys;
    for (const char c : Utf8ToCp437(utf8)) keys.emplace_back(1, c);
    return keys;
}

inline std::string Name(const char* format, int i)
{
    char b[16];
    std::snprintf(b, sizeof b, format, i);
    return b;
}

// Page 0: B00..B79, Morris, Paris, Q00..Q05. Page 1: Q06..Q09, Qris, then
// the R names, Seris and the rest.
inline std::vector<IndexEntry> SearchIndex()
{
    std::vector<IndexEntry> e;
    for (int i = 0; i < 80; ++i) e.push_back(Town(Name("B%02d", i)));
    e.push_back(Town("Morris"));
    e.push_back(Town("Paris", 1, 2148000, 48.8566f, 2.3522f));
    for (int i = 0; i < 10; ++i) e.push_back(Town(Name("Q%02d", i)));
    e.push_back(Town("Qris", 2));
    e.push_back(River("Rhone"));
    e.push_back(River("Rhine", 1230, 0));
    e.push_back(Town("Ristow"));
    e.push_back(Town("Rosaris", 3));
    e.push_back(Town("Seris"));
    IndexEntry spain;
    spain.kind = 'C';
    spain.name = "Madrid";
    spain.code = 2;
    spain.code2 = 5;
    spain.area = 2500;
    spain.point = LatLonToGlobePoint(40, -4);
    e.push_back(spain);
    e.push_back(CrossReference("Lutetia", "Paris", 81));
    e.push_back(Town("Lyon"));
    IndexEntry zed;
    zed.kind = 'O';
    zed.name = "Zed";
    zed.tenths = 0;
    e.push_back(zed);
    return e;
}

inline std::vector<uint8_t> BuildOrFail(const std::vector<IndexEntry>& entries, const NameCodeTable& names)
{
    IndexBuild built = BuildIndexFile(entries, names);
    EXPECT_EQ(built.error, "");
    return built.bytes;
}

// Answers the program's prompts: whenever it waits for a key and none is
// queued, the status line is written down and the next answer typed.
// Without answers left it is the plain scripted backend.
class PromptBackend : public FakeBackend {
public:
    std::deque<std::string> answers;
    std::vector<std::string> prompts;

    std::string PollKey(const Screen& screen) override
    {
        if (keys.empty() && !answers.empty()) {
            const auto& cells = screen.VisibleText()[24];
            std::string text(cells.begin(), cells.end());
            const size_t last = text.find_last_not_of(' ');
            prompts.push_back(last == std::string::npos ? std::string{} : text.substr(0, last + 1));
            keys.push_back(answers.front());
            answers.pop_front();
        }
        return FakeBackend::PollKey(screen);
    }
};

class PlacesTest : public ::testing::Test {
protected:
    PromptBackend backend;
    Screen screen{backend};
    NameCodeTable nameCodes = TestNameCodes();

    void SetUp() override
    {
        screen.SetScreenMode(ScreenMode::Graphics);
        workDir_.emplace("places");
    }
    void TearDown() override { workDir_.reset(); }

    void WriteIndex(const std::vector<IndexEntry>& entries)
    {
        const std::vector<uint8_t> bytes = BuildOrFail(entries, nameCodes);
        ASSERT_TRUE(WriteBytesToFile(kIndexFileName, bytes));
    }

    // Text of a row of the visible page, trailing spaces removed.
    std::string Row(int row) const
    {
        const auto& cells = screen.VisibleText()[row - 1];
        std::string text(cells.begin(), cells.end());
        const size_t last = text.find_last_not_of(' ');
        return last == std::string::npos ? std::string{} : text.substr(0, last + 1);
    }
    std::string RowFrom(int row, int column, int length) const
    {
        const auto& cells = screen.VisibleText()[row - 1];
        return std::string(cells.begin() + column - 1, cells.begin() + column - 1 + length);
    }
    // Attributes of the foreground pixels of a text cell (the glyph's
    // colour), or -1 when the cell has none.
    int CellForeground(int row, int column) const
    {
        const auto& px = screen.VisiblePixels();
        for (int y = 0; y < Screen::kCellHeight; ++y)
            for (int x = 0; x < Screen::kCellWidth; ++x) {
                const int v =
                    px[((row - 1) * Screen::kCellHeight + y) * Screen::kWidth + (column - 1) * Screen::kCellWidth + x];
                if (v != 0) return v;
            }
        return -1;
    }

private:
    std::optional<ScratchWorkDir> workDir_;
};
