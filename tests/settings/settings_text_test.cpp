/*
 * Checks the text form of the settings in memory, without a file: SettingsText turns a Settings
 * into lines of numbers and ParseSettingsText turns text back. The first tests fix the exact bytes
 * written and the order in which items are read. The middle ones feed damaged or excessive text
 * and expect defaults or the nearest allowed values, with an optional list naming what was
 * limited. The last one runs thousands of random texts through both functions to see that the
 * result is in range and stable.
 */
#include "settings/settings_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// Lines end in CR LF. A number that is not negative has a blank in the sign's place and each
// number is followed by a blank, so two blanks part neighbours. The zero before a decimal point is
// dropped, as in .83333.
constexpr char kDefaultText[] =
    "world50a.ks1\r\n"
    " 0  1 \r\n"
    " 0  1  1  0  40  40 \r\n"
    " 0 \r\n"
    " .83333 \r\n"
    " 1.570796  .1745329 -.5235988 \r\n"
    " 1  20  25  3  5  10  8  0 \r\n";

TEST(SettingsText, DefaultsGiveTheSevenDefaultLines) { EXPECT_EQ(SettingsText(Settings{}), kDefaultText); }

// Each search string includes the line breaks around it, so a match proves the whole line and not
// a part of a longer one. Whole numbers appear without a point: 12, not 12.0.
TEST(SettingsText, NumbersAreWrittenAsThePromptsPrintThem)
{
    Settings s;
    s.scaleOn = true;
    s.rotateSetting = true;
    s.rotateIncrement = 2.5f;
    s.lonSpacing = 500;
    s.magnification = 12;
    s.spinAngle = 0;
    s.twistAngle = -0.25f;
    s.classColour = {63, 0, 1, 2, 3, 4, 5, 6};
    const std::string text = SettingsText(s);
    EXPECT_NE(text.find("\r\n 1  2.5 \r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n 1  1  1  0  40  500 \r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n 12 \r\n"), std::string::npos) << text;
    // A negative number follows the previous trailing space directly.
    EXPECT_NE(text.find("\r\n 0 -.25 -.5235988 \r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n 63  0  1  2  3  4  5  6 \r\n"), std::string::npos) << text;
}

// Nearly all items differ from their defaults, so one that was dropped or swapped would show in
// the comparison. Two switches of the eighth line are off, which brings that line into the round
// trip too.
TEST(SettingsText, WrittenSettingsReadBackUnchanged)
{
    Settings s;
    s.mapFileName = "europe.ks1";
    s.rotateSetting = true;
    s.rotateIncrement = 0.5f;
    s.scaleOn = true;
    s.gridOn = false;
    s.gridAuto = false;
    s.gridLabelsOn = true;
    s.latSpacing = 15;
    s.lonSpacing = 7.5f;
    s.starsOn = true;
    s.magnification = 2.75f;
    s.spinAngle = -1.25f;
    s.twistAngle = 0;
    s.tiltAngle = 0.75f;
    s.classColour = {9, 18, 27, 36, 45, 54, 63, 7};
    s.citiesOn = false;
    s.namesOn = false;
    EXPECT_EQ(ParseSettingsText(SettingsText(s)), s);
    EXPECT_EQ(ParseSettingsText(kDefaultText), Settings{});
}

// The mark and name switches ride on an eighth line, written only when one
// is off: a seven-line file (of any older version) leaves them on, and a
// reader of seven lines never reaches them.
TEST(SettingsText, FeatureSwitchesTakeAnEighthLineOnlyWhenOneIsOff)
{
    // The eighth line holds mountains, cities and names in that order, so turning only the first
    // off gives 0 1 1.
    Settings s;
    s.mountainsOn = false;
    const std::string text = SettingsText(s);
    EXPECT_EQ(text, kDefaultText + std::string(" 0  1  1 \r\n"));
    const Settings back = ParseSettingsText(text);
    EXPECT_FALSE(back.mountainsOn);
    EXPECT_TRUE(back.citiesOn);
    EXPECT_TRUE(back.namesOn);
    s.mountainsOn = true;
    EXPECT_EQ(SettingsText(s), kDefaultText);
}

// The rest of the name's line is dropped after the comma. Then 1,2 fill the rotation items, 0 0 0
// 1 10 20 the scale, grid and spacings, 1 the stars, 3 the magnification, 0 0 0 the angles, and
// the last eight numbers the colours.
TEST(SettingsText, ItemsMaySitOnAnyLineAndBeSeparatedByCommas)
{
    // Items are read in order whatever the line breaks; the map name ends
    // at a comma and loses its surrounding blanks.
    const Settings s = ParseSettingsText(
        "  asia.ks1 , ignored\n1,2\n0 0 0 1 10 20 1 3\r\n"
        "0 0 0 1 2 3 4 5 6 7 8");
    EXPECT_EQ(s.mapFileName, "asia.ks1");
    EXPECT_EQ(s.rotateSetting, 1);
    EXPECT_EQ(s.rotateIncrement, 2);
    EXPECT_EQ(s.gridLabelsOn, 1);
    EXPECT_EQ(s.latSpacing, 10);
    EXPECT_EQ(s.lonSpacing, 20);
    EXPECT_EQ(s.starsOn, 1);
    EXPECT_EQ(s.magnification, 3);
    EXPECT_EQ(s.classColour, (std::array<int, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// One damaged text with the complete Settings it must give, so a change to an item the case does
// not mention fails as well. The name labels a failure.
struct DamagedCase {
    const char* name;
    std::string text;
    Settings expected;
};

// Starts from the defaults and lets the callback alter them, so each case states only its
// differences.
Settings With(auto change)
{
    Settings s;
    change(s);
    return s;
}

// An unreadable item keeps its default but still uses up its place: after "yes fast" the next 1
// reaches the scale switch, not the rotation. Any number other than 0 turns a switch on, so -1 and
// 7 both count as 1. Text that stops early leaves the remaining items at their defaults.
TEST(SettingsText, DamagedFilesKeepDefaultsAndComeIntoRange)
{
    // Holds every item up to the stars switch, so whatever a case appends begins with the
    // magnification.
    const std::string lines1to5 = "world50a.ks1\r\n 0  1 \r\n 0  1  1  0  40  40 \r\n 0 \r\n";
    // clang-format off
    const std::vector<DamagedCase> cases = {
        {"only the name", "mars.ks1", With([](Settings& s) { s.mapFileName = "mars.ks1"; })},
        {"cut in the middle of line 3", "world50a.ks1\r\n 1  5 \r\n 1  0",
         With([](Settings& s) { s.rotateSetting = true; s.rotateIncrement = 5; s.scaleOn = true; s.gridOn = false; })},
        {"cut in the middle of a number", lines1to5 + " 2.5", With([](Settings& s) { s.magnification = 2.5f; })},
        {"text where numbers belong", "world50a.ks1\r\n yes  fast \r\n 1",
         With([](Settings& s) { s.scaleOn = true; })},
        {"empty first line", "\r\n 1 ", With([](Settings& s) { s.rotateSetting = true; })},
        {"name with a path", "../../etc/passwd\r\n", Settings{}},
        {"unclosed quote around blanks", "\"  ", Settings{}},
        {"quoted name with a comma", "\"a,b.ks1\"\r\n", Settings{}},
        {"quoted name", "\"asia.ks1\" \r\n 1 ", With([](Settings& s) { s.mapFileName = "asia.ks1"; s.rotateSetting = true; })},
        {"binary junk", std::string("\0\xff\x01\x80 \x7f,,,\n\n\n", 12), Settings{}},
        {"colours out of range", lines1to5 + " 1 \r\n 1  2  3 \r\n 64 -1  300  2.6  5  10  8  1e9 \r\n",
         With([](Settings& s) {
             s.magnification = 1;
             s.spinAngle = 1; s.twistAngle = 2; s.tiltAngle = 3;
             // Colours are rounded and held to 0 through 63: 64, 300 and 1e9 become 63, -1 becomes
             // 0 and 2.6 becomes 3.
             s.classColour = {63, 0, 63, 3, 5, 10, 8, 63};
         })},
        {"not finite", lines1to5 + " nan \r\n inf -inf 1e999 \r\n", Settings{}},
        {"switches not 0 or 1", "w.ks1\r\n-1  1 \r\n 7  0  2  -3 ",
         With([](Settings& s) { s.mapFileName = "w.ks1"; s.rotateSetting = true; s.scaleOn = true; s.gridOn = false; s.gridAuto = true; s.gridLabelsOn = true; })},
        {"beyond the prompts' limits", "w.ks1\r\n 0  360 \r\n 0  1  1  0  180  0 \r\n 0 \r\n 0 ",
         With([](Settings& s) {
             s.mapFileName = "w.ks1";
             // The upper ends are excluded, so 360 becomes 359.99 and 180 becomes 179.99. The
             // zeros rise to the smallest allowed values, 0.5 for a spacing and 0.05 for the
             // magnification.
             s.rotateIncrement = 359.99f;
             s.latSpacing = 179.99f;
             s.lonSpacing = 0.5f;
             s.magnification = 0.05f;
         })},
        {"grid finer than draws within a frame", "w.ks1\r\n 0  1 \r\n 0  1  0  0  .0001  .0011 \r\n",
         With([](Settings& s) { s.mapFileName = "w.ks1"; s.gridAuto = false; s.latSpacing = s.lonSpacing = 0.5f; })},
        {"huge magnification and angles", lines1to5 + " 1e30 \r\n 100  -7  6.2831854 \r\n",
         With([](Settings& s) {
             s.magnification = 1000;
             // Angles lose whole turns instead of being cut at a limit, and keep their sign: 100
             // less 15 turns is about 5.75, and -7 becomes about -0.72. The third angle equals a
             // full turn as a float and becomes 0.
             s.spinAngle = std::fmod(100.0f, 2 * 3.141592654f);
             s.twistAngle = std::fmod(-7.0f, 2 * 3.141592654f);
             s.tiltAngle = std::fmod(6.2831854f, 2 * 3.141592654f);
         })},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(ParseSettingsText(c.text), c.expected) << c.name;
}

// A name is listed only when a limit moved its value: .25 becomes 0.5 and is named, while 2.6 is
// merely rounded to 3 and is not. The colours share one name, so 64 and -1 together add a single
// entry.
TEST(SettingsText, ValuesBeyondTodaysLimitsAreSetAsNearAsAllowedAndNamed)
{
    struct Case {
        std::string text;
        std::vector<std::string> adjusted;
    };
    const std::string head = "w.ks1\r\n 0  1 \r\n 0  1  0  0 ";
    const Case cases[] = {
        {head + " .25  .3 \r\n", {"latitude spacing", "longitude spacing"}},
        {head + " .5  40 \r\n 0 \r\n 1e30 \r\n", {"magnification"}},
        {"w.ks1\r\n 0  -2 \r\n", {"rotation step"}},
        {head + " 40  40 \r\n 0 \r\n 1 \r\n 0 0 0 \r\n 64  -1  3 \r\n", {"colours"}},
        {head + " 40  40 \r\n 0 \r\n 1 \r\n 0 0 0 \r\n 2.6  1 \r\n", {}},  // rounded, not limited
    };
    for (const Case& c : cases) {
        std::vector<std::string> adjusted;
        ParseSettingsText(c.text, &adjusted);
        EXPECT_EQ(adjusted, c.adjusted) << c.text;
    }
    // What a save writes of them reads back unchanged, without a word.
    std::vector<std::string> again;
    const Settings kept = ParseSettingsText(head + " .25  1e9 \r\n 0 \r\n 1 \r\n");
    EXPECT_FLOAT_EQ(kept.latSpacing, 0.5f);
    EXPECT_EQ(ParseSettingsText(SettingsText(kept), &again), kept);
    EXPECT_TRUE(again.empty());
}

// The longitude is the negated spin in degrees, wrapped into the range around 0: 4.712389 is 270
// degrees, and -270 + 360 = 90. It is rounded to two decimals, so 0.1234, about 7.0703 degrees,
// gives -7.07.
TEST(SettingsText, CentreLongitudeFollowsTheSpin)
{
    struct Case {
        float spin;
        float lon;
    };
    for (const auto& c : std::vector<Case>{{0, 0},
                                           {4.712389f, 90},
                                           {1.570796f, -90},
                                           {-1.570796f, 90},
                                           {3.141593f, 180},  // just past -180 wraps to the other side
                                           {7.853982f, -90},  // 450 degrees
                                           {0.1234f, -7.07f}})
        EXPECT_FLOAT_EQ(CentreLonFromSpin(c.spin), c.lon) << c.spin;
}

}  // namespace

namespace {

// Mutations of a good file (cut, overwritten and inserted bytes) and plain
// noise: the reader takes whatever it gets into the valid ranges, and what
// it read is written and read back unchanged.
TEST(SettingsText, AnyBytesGiveSettingsInRangeThatSurviveASave)
{
    const std::string good = SettingsText(Settings{});
    // The fixed seed makes every run see the same texts, so the round number printed on a failure
    // is enough to find the text again.
    std::mt19937 random(1234);
    // Gives 0 to n - 1, so n must not be 0. Callers pass size + 1 where the end of the text is a
    // valid position too.
    const auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    for (int round = 0; round < 3000; ++round) {
        std::string text = good;
        switch (round % 4) {
        case 0:
            text.resize(pick(text.size() + 1));
            break;
        case 1:
            for (int i = 0; i < 4; ++i) text[pick(text.size())] = static_cast<char>(random());
            break;
        case 2:
            // Inserts one to eight copies of a single character, drawn from the 20 that numbers
            // and separators are made of plus an x.
            text.insert(pick(text.size() + 1), std::string(1 + pick(8), "0123456789.-+eE, \r\nx"[pick(20)]));
            break;
        default:
            text.assign(pick(200), '\0');
            for (char& c : text) c = static_cast<char>(random());
        }
        const Settings s = ParseSettingsText(text);
        for (const int v : {s.rotateSetting, s.scaleOn, s.gridOn, s.gridAuto, s.gridLabelsOn, s.starsOn})
            ASSERT_TRUE(v == 0 || v == 1) << round;
        for (const int colour : s.classColour) ASSERT_TRUE(colour >= 0 && colour <= 63) << round;
        ASSERT_TRUE(s.rotateIncrement > 0 && s.rotateIncrement < 360) << round;
        ASSERT_TRUE(s.latSpacing >= 0.5f && s.latSpacing < 180) << round;
        ASSERT_TRUE(s.lonSpacing >= 0.5f && std::isfinite(s.lonSpacing)) << round;
        ASSERT_TRUE(s.magnification >= 0.05f && s.magnification <= 1000) << round;
        // 6.3 lies just above a full turn of about 6.283, which leaves room for float rounding.
        for (const float a : {s.spinAngle, s.twistAngle, s.tiltAngle}) ASSERT_TRUE(std::fabs(a) < 6.3f) << round;
        ASSERT_FALSE(s.mapFileName.empty());
        const std::string saved = SettingsText(s);
        // The texts are compared and not the settings, because printing may round a float; what
        // counts is that a second save writes the same bytes.
        ASSERT_EQ(SettingsText(ParseSettingsText(saved)), saved) << round;
    }
}

}  // namespace
