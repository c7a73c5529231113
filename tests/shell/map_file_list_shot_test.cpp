// The map file list in the real program, driven headless through
// kestran-shot: at start-up when the configured map is missing, and from
// the Map menu.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <utility>

#include "mapdata/data_file.h"
#include "mapdata/map_file.h"
#include "places/name_code_file.h"
#include "tests/app/shot_runner.h"

namespace {

GlobePoint At(double latDeg, double lonDeg)
{
    const double k = 0.0174532925222;
    return {static_cast<int16_t>(std::lround(6378 * std::cos(latDeg * k) * std::cos(lonDeg * k))),
            static_cast<int16_t>(std::lround(6378 * std::cos(latDeg * k) * std::sin(lonDeg * k))),
            static_cast<int16_t>(std::lround(6378 * std::sin(latDeg * k)))};
}

// Map i: a square coast of half side 3 * i degrees around latitude 0,
// longitude 0, so that every map draws a different picture.
void WriteSquareMap(const std::filesystem::path& dir, int i)
{
    const double h = 3.0 * i;
    MapFileContents c;
    c.waterSet = -1;
    c.title = "Square " + std::to_string(i);
    c.records = {{2000, {At(-h, -h), At(-h, h), At(h, h), At(h, -h), At(-h, -h)}}};
    char name[16];
    std::snprintf(name, sizeof name, "m%02d.ks1", i);
    ASSERT_TRUE(WriteBytesToFile((dir / name).string(), WriteMapFile(c)));
}

std::filesystem::path MapDir(const std::string& name, int maps)
{
    const auto dir = shot::ScratchDir(name);
    EXPECT_TRUE(WriteTextToFile((dir / "namecode.1ks").string(), WriteNameCodes({{"Atlantis"}})));
    for (int i = 1; i <= maps; ++i) WriteSquareMap(dir, i);
    return dir;
}

std::string Keys(const std::string& keys) { return "--keys " + shot::Quote(keys); }

std::string Repeat(const std::string& key, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) out += key + " ";
    return out;
}

// Text row (1-based) of the pointer in --text output, 0 if none.
int PointerRow(const std::vector<std::string>& lines)
{
    for (size_t i = 1; i < lines.size() && i < 23; ++i)
        if (lines[i].rfind("\u2502\u25BA", 0) == 0) return static_cast<int>(i) + 1;
    return 0;
}

bool SameImage(const std::filesystem::path& a, const std::filesystem::path& b)
{
    shot::RgbImage x, y;
    return shot::ReadPng(a, x) && shot::ReadPng(b, y) && x.rgb == y.rgb;
}

// Whether the name cell of list row `row` has yellow letters.
bool YellowName(const shot::RgbImage& image, int row)
{
    for (int y = (row - 1) * 14; y < row * 14; ++y)
        for (int x = 3 * 8; x < 11 * 8; ++x) {
            const auto p = image.At(x, y);
            if (p[0] > 200 && p[1] > 200 && p[2] < 150) return true;
        }
    return false;
}

const std::string kMenuMap = "Enter wait:1000 Esc Right Enter";  // draw, menu bar, Map

}  // namespace

TEST(MapFileListShot, StartUpListShowsTheFirst22AndStopsAtBothEnds)
{
    const auto dir = MapDir("maplist-25", 25);
    struct Case {
        std::string keys;
        int pointerRow;
    };
    for (const Case& c : {Case{"Up", 2}, Case{Repeat("Down", 24), 23}}) {
        const auto result = shot::Shot(Keys(c.keys) + " --text --max-ms 1500", dir);
        const auto lines = shot::Lines(result.out);
        ASSERT_GE(lines.size(), 25u) << result.out;
        EXPECT_EQ(PointerRow(lines), c.pointerRow) << c.keys;
        EXPECT_NE(lines[1].find("M01.KS1"), std::string::npos);
        EXPECT_NE(lines[22].find("M22.KS1"), std::string::npos);
        EXPECT_NE(lines[22].find("Square 22"), std::string::npos);
        EXPECT_EQ(result.out.find("M23.KS1"), std::string::npos) << "only 22 entries listed";
        EXPECT_NE(lines[23].find("Free Mem:"), std::string::npos);
    }
    std::filesystem::remove_all(dir);
}

TEST(MapFileListShot, MapMenuMarksTheCurrentMapAndAFailedLoadKeepsIt)
{
    const auto dir = MapDir("maplist-menu", 6);
    auto bad = WriteMapFile({});
    bad.push_back(0);
    bad[kMapSignatureOffset] ^= 1;
    ASSERT_TRUE(WriteBytesToFile((dir / "BAD.KS1").string(), bad));
    const std::string arg = " m05.ks1";

    // The list from the menu: M05.KS1 (row 7, after BAD.KS1) is yellow and
    // carries the pointer.
    auto result = shot::Shot(Keys(kMenuMap + " snap:list.png") + " --text --max-ms 1500" + arg, dir);
    auto lines = shot::Lines(result.out);
    ASSERT_GE(lines.size(), 25u) << result.out;
    EXPECT_EQ(PointerRow(lines), 7);
    shot::RgbImage list;
    ASSERT_TRUE(shot::ReadPng(dir / "list.png", list));
    for (int row = 2; row <= 8; ++row) EXPECT_EQ(YellowName(list, row), row == 7) << row;

    // Choosing BAD.KS1 fails with a tone and a message and stays in the list.
    result = shot::Shot(Keys(kMenuMap + " " + Repeat("Up", 5) + "Enter") + " --text --tones --max-ms 1500" + arg, dir);
    lines = shot::Lines(result.out);
    ASSERT_GE(lines.size(), 25u) << result.out;
    EXPECT_EQ(lines[24].rfind("Map file 'BAD.KS1' was not found, or is incompatible", 0), 0u) << lines[24];
    EXPECT_EQ(PointerRow(lines), 2);
    EXPECT_NE(result.out.find("tone 2000 Hz"), std::string::npos);

    // After the failure and Esc the earlier map draws exactly as before;
    // choosing M06.KS1 instead draws another picture.
    const std::string draw = " Esc Esc Enter wait:1000 snap:";
    result = shot::Shot(Keys("Enter wait:1000 snap:before.png Esc Right Enter " + Repeat("Up", 5) + "Enter x" + draw +
                             "after.png Esc Right Enter Down Enter wait:1000" + draw + "other.png") +
                            " --max-ms 1500" + arg,
                        dir);
    EXPECT_TRUE(SameImage(dir / "before.png", dir / "after.png"));
    ASSERT_TRUE(std::filesystem::exists(dir / "other.png"));
    EXPECT_FALSE(SameImage(dir / "before.png", dir / "other.png"));
    std::filesystem::remove_all(dir);
}

TEST(MapFileListShot, NamesThatDifferOnlyInCaseAreEachListedAndLoadTheirOwnFile)
{
    const auto dir = MapDir("maplist-case", 2);
    std::filesystem::rename(dir / "m02.ks1", dir / "M01.KS1");
    const auto listed = shot::Lines(shot::Shot(Keys("") + " --text none.ks1", dir).out);
    ASSERT_GE(listed.size(), 25u);
    EXPECT_NE(listed[1].find("M01.KS1"), std::string::npos) << listed[1];
    EXPECT_NE(listed[1].find("Square 2"), std::string::npos) << listed[1];
    EXPECT_NE(listed[2].find("m01.ks1"), std::string::npos) << listed[2];
    EXPECT_NE(listed[2].find("Square 1"), std::string::npos) << listed[2];

    // The entry chosen is the file loaded: Save! names it.
    for (const auto& [moves, name] : {std::pair{"", "M01.KS1"}, std::pair{"Down", "m01.ks1"}}) {
        std::filesystem::remove(dir / "KESTRAN.CFG");
        const auto saved = shot::Shot(Keys(std::string(moves) + " Enter Enter Esc Left Left Enter") + " none.ks1", dir);
        EXPECT_EQ(saved.status, 0);
        std::ifstream in(dir / "KESTRAN.CFG");
        std::string first;
        std::getline(in, first);
        EXPECT_EQ(first, std::string(name) + "\r") << moves;
    }
    std::filesystem::remove_all(dir);
}

TEST(MapFileListShot, AClickMarksAFileAndADoubleClickLoadsIt)
{
    const auto dir = MapDir("maplist-click", 6);
    const std::string arg = " m05.ks1";
    // M05.KS1 is on row 6; a click on row 4 moves the pointer to M03.KS1,
    // one below the files or off the list does nothing.
    for (const char* clicks : {" click:100,47", " click:100,47 click:100,110 click:100,5"}) {
        const auto lines = shot::Lines(shot::Shot(Keys(kMenuMap + clicks) + " --text --max-ms 1500" + arg, dir).out);
        ASSERT_GE(lines.size(), 25u);
        EXPECT_EQ(PointerRow(lines), 4) << clicks;
    }
    // A double-click loads the file as Enter on it does.
    const std::string draw = " wait:1000 snap:";
    shot::Shot(Keys(kMenuMap + " dclick:100,47" + draw + "clicked.png") + " --max-ms 1500" + arg, dir);
    shot::Shot(Keys(kMenuMap + " Up Up Enter" + draw + "typed.png") + " --max-ms 1500" + arg, dir);
    ASSERT_TRUE(std::filesystem::exists(dir / "clicked.png"));
    EXPECT_TRUE(SameImage(dir / "clicked.png", dir / "typed.png"));
    // The list opened again marks the file loaded.
    const auto again = shot::Lines(
        shot::Shot(Keys(kMenuMap + " dclick:100,47 wait:1000 Esc Enter") + " --text --max-ms 1500" + arg, dir).out);
    ASSERT_GE(again.size(), 25u);
    EXPECT_EQ(PointerRow(again), 4);
    std::filesystem::remove_all(dir);
}
