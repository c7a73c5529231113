// README's first walkthrough, on the committed data: the keys it gives set
// the globe turning by itself. (The other walkthroughs are pictures
// that the screenshot test compares.)

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/shot_runner.h"

namespace {

namespace fs = std::filesystem;

TEST(ReadmeWalkthrough, TheRotateKeysSetTheGlobeTurning)
{
    const fs::path dir = shot::ScratchDir("turning");
    for (const auto& entry : fs::directory_iterator(fs::path(KESTRAN_SOURCE_DIR) / "data"))
        if (entry.path().filename() != "KESTRAN.CFG") fs::copy(entry.path(), dir / entry.path().filename());

    // As written in README.md: Enter at the start-up prompt, then
    // Esc, Left x3 (Special), Enter, Enter (Rotate), Up (ON), Enter, Enter.
    const std::string keys =
        "Enter Esc Left Left Left Enter Enter Up Enter Enter "
        "wait:500 snap:a.png wait:500 snap:b.png wait:500 snap:c.png "
        "Right wait:500 snap:d.png wait:500 snap:e.png";
    const auto run = shot::Shot("--keys " + shot::Quote(keys), dir);
    ASSERT_EQ(run.status, 0) << run.out;

    shot::RgbImage a, b, c, d, e;
    for (auto [name, image] : {std::pair{"a.png", &a}, {"b.png", &b}, {"c.png", &c}, {"d.png", &d}, {"e.png", &e}})
        ASSERT_TRUE(shot::ReadPng(dir / name, *image)) << name;
    // Without a key pressed, every moment shows another part of the Earth.
    EXPECT_NE(a.rgb, b.rgb);
    EXPECT_NE(b.rgb, c.rgb);
    // "Any key stops it": after Right the picture stands still.
    EXPECT_NE(c.rgb, d.rgb);
    EXPECT_EQ(d.rgb, e.rgb);
    // The globe stays in its place: background in the corner, the globe in
    // the middle.
    for (const auto* image : {&a, &b, &c, &d}) {
        EXPECT_EQ(image->At(0, 0), (std::array<uint8_t, 3>{0, 0, 0}));
        EXPECT_NE(image->At(320, 175), (std::array<uint8_t, 3>{0, 0, 0}));
    }
    fs::remove_all(dir);
}

}  // namespace
