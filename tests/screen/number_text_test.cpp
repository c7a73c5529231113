/*
 * Checks both directions between a float and its text: NumberText writes at most seven digits with
 * a blank in place of a plus sign, and NumberValue reads as far as the text makes a number.
 */
#include "screen/number_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

TEST(NumberText, SevenDigitsWithoutRedundantCharacters)
{
    struct Case {
        float value;
        const char* text;
    };
    // Seven digits decide the form: 1234567 stays plain, while 12345678 is rounded to 1.234568 and
    // gets an exponent.
    const Case cases[] = {
        {3, " 3"},
        {0.8333f, " .8333"},
        {-0.25f, "-.25"},
        {-90, "-90"},
        {0.05f, " .05"},
        {180, " 180"},
        {0, " 0"},
        {-0.0f, " 0"},
        {1.5f, " 1.5"},
        {6378, " 6378"},
        {1.0f / 3, " .3333333"},
        {2.0f / 3, " .6666667"},
        {123.4567891f, " 123.4568"},
        {-45.5f, "-45.5"},
        {1234567, " 1234567"},
        {12345678, " 1.234568E+07"},
        {1e7f, " 1E+07"},
        {-2.5e20f, "-2.5E+20"},
        {0.000123f, " .000123"},
        {1.5e-7f, " 1.5E-07"},
        {-3e-12f, "-3E-12"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

TEST(NumberText, NonFiniteValuesGiveAText)
{
    EXPECT_EQ(NumberText(std::numeric_limits<float>::quiet_NaN()), " 0");
    EXPECT_EQ(NumberText(-std::numeric_limits<float>::infinity()).front(), '-');
}

TEST(NumberValue, BlanksIgnoredAndReadingStopsAtTheFirstMisfit)
{
    struct Case {
        const char* text;
        float value;
    };
    // An exponent isn't read: 1e3 gives 1, stopping at the e. So only numbers written without one,
    // like those of the round trip below, can survive it.
    const Case cases[] = {
        {" 1 5", 15},   {"", 0},          {"   ", 0},   {"-12.5", -12.5f}, {"+3", 3},
        {"- 4", -4},    {"1.2.3", 1.2f},  {"12a5", 12}, {"abc", 0},        {".", 0},
        {"-.5", -0.5f}, {" 45.0   ", 45}, {"1e3", 1},   {"--1", 0},        {" 3 .2 5", 3.25f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(NumberValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberValue, ReadsBackWhatNumberTextWrites)
{
    for (const float value : {3.0f, 0.8333f, -0.25f, -90.0f, 0.05f, 180.0f, 12.75f, -0.001f})
        EXPECT_FLOAT_EQ(NumberValue(NumberText(value)), value);
}

}  // namespace
