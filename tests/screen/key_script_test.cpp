/*
 * Compares what ParseKeyScript makes of a script with lists of ScriptStep built by small helpers
 * for keys, waits, snapshots and mouse events. Tables pair a script with its steps or its exact
 * error text, so a new token needs only a new row. A result is dereferenced only after an ASSERT
 * has shown that it holds a value, and the error string is made anew for each script.
 */
#include "screen/key_script.h"

#include <gtest/gtest.h>

#include "screen/keys.h"

namespace {

ScriptStep Key(std::string key)
{
    ScriptStep step;
    step.key = std::move(key);
    return step;
}

ScriptStep Wait(int64_t ms)
{
    ScriptStep step;
    step.kind = ScriptStep::Kind::Wait;
    step.waitMs = ms;
    return step;
}

ScriptStep Snap(std::string file)
{
    ScriptStep step;
    step.kind = ScriptStep::Kind::Snap;
    step.file = std::move(file);
    return step;
}

struct ParseCase {
    const char* script;
    std::vector<ScriptStep> steps;
};

TEST(KeyScript, ParsesEveryKindOfToken)
{
    // Extended keys are two bytes starting with zero, so their strings need an explicit length; a
    // plain literal would end at the zero. Quoted text gives one step per character, blanks
    // included, and the two UTF-8 bytes of the u with umlaut become the single byte 0x81, its code
    // in code page 437.
    const std::vector<ParseCase> cases = {
        {"", {}},
        {"   ", {}},
        {"Enter Esc Tab ShiftTab Backspace",
         {Key("\r"), Key("\x1b"), Key("\t"), Key(std::string("\0\x0f", 2)), Key("\b")}},
        {"Up Down Left Right PgUp PgDn Home End Ins Del",
         {Key(KeyUp), Key(KeyDown), Key(KeyLeft), Key(KeyRight), Key(KeyPgUp), Key(KeyPgDn), Key(KeyHome), Key(KeyEnd),
          Key(KeyIns), Key(KeyDel)}},
        {"F1 F10", {Key(std::string("\0\x3b", 2)), Key(std::string("\0\x44", 2))}},
        {"CtrlQ CtrlY Space", {Key("\x11"), Key("\x19"), Key(" ")}},
        {"/ + - z C 7", {Key("/"), Key("+"), Key("-"), Key("z"), Key("C"), Key("7")}},
        {"  Enter   Down  ", {Key("\r"), Key(KeyDown)}},
        {"'new york'", {Key("n"), Key("e"), Key("w"), Key(" "), Key("y"), Key("o"), Key("r"), Key("k")}},
        {"' a' Enter", {Key(" "), Key("a"), Key("\r")}},
        {"''", {}},
        {"'Z\xC3\xBCrich'", {Key("Z"), Key("\x81"), Key("r"), Key("i"), Key("c"), Key("h")}},
        {"Quote", {Key("'")}},
        {"wait:0 wait:1500 snap:a.png", {Wait(0), Wait(1500), Snap("a.png")}},
        {"Esc snap:dir/menu.png Enter", {Key("\x1b"), Snap("dir/menu.png"), Key("\r")}},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto steps = ParseKeyScript(c.script, error);
        ASSERT_TRUE(steps.has_value()) << c.script << ": " << error;
        EXPECT_EQ(*steps, c.steps) << c.script;
    }
}

TEST(KeyScript, NamesAreCaseInsensitiveButSingleLettersAreNot)
{
    std::string error;
    // Z and z must stay two different keys, while PGDN and ctrlq are names and match in any case.
    const auto steps = ParseKeyScript("enter PGDN f3 ctrlq Z z", error);
    ASSERT_TRUE(steps.has_value()) << error;
    EXPECT_EQ(*steps,
              (std::vector<ScriptStep>{Key("\r"), Key(KeyPgDn), Key(KeyF(3)), Key("\x11"), Key("Z"), Key("z")}));
}

// The defaults describe an ordinary left-button event without wheel movement, so a row spells out
// only what differs.
ScriptStep Mouse(MouseEvent::Kind kind, int x, int y, int clicks = 1, bool right = false, int notches = 0)
{
    ScriptStep step;
    step.kind = ScriptStep::Kind::Mouse;
    step.mouse = {kind, x, y, clicks, right, notches};
    return step;
}

// The mouse tokens are the events a window gives for the same hand movements.
TEST(KeyScript, MouseTokensBecomeTheEventsOfAWindow)
{
    using Kind = MouseEvent::Kind;
    // A double click is two press and release pairs, and only the second press carries clicks = 2.
    // A right click is a press without a release. A drag moves in four equal steps: from 100,100
    // to 140,60 each adds 10 to x and takes 10 from y, and the release falls on the last place.
    const std::vector<ParseCase> cases = {
        {"click:0,0", {Mouse(Kind::Press, 0, 0), Mouse(Kind::Release, 0, 0)}},
        {"dclick:639,349",
         {Mouse(Kind::Press, 639, 349), Mouse(Kind::Release, 639, 349), Mouse(Kind::Press, 639, 349, 2),
          Mouse(Kind::Release, 639, 349)}},
        {"rclick:5,6", {Mouse(Kind::Press, 5, 6, 1, true)}},
        {"wheel:-3", {Mouse(Kind::Wheel, MouseEvent::kNoPlace, MouseEvent::kNoPlace, 1, false, -3)}},
        {"wheel:2@10,20", {Mouse(Kind::Wheel, 10, 20, 1, false, 2)}},
        {"down:7,8 move:9,10 up:11,12",
         {Mouse(Kind::Press, 7, 8), Mouse(Kind::Move, 9, 10), Mouse(Kind::Release, 11, 12)}},
        {"drag:100,100:140,60",
         {Mouse(Kind::Press, 100, 100), Mouse(Kind::Move, 110, 90), Mouse(Kind::Move, 120, 80),
          Mouse(Kind::Move, 130, 70), Mouse(Kind::Move, 140, 60), Mouse(Kind::Release, 140, 60)}},
        {"Enter click:1,2 Esc", {Key(KeyEnter), Mouse(Kind::Press, 1, 2), Mouse(Kind::Release, 1, 2), Key(KeyEsc)}},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto steps = ParseKeyScript(c.script, error);
        ASSERT_TRUE(steps.has_value()) << c.script << ": " << error;
        EXPECT_EQ(*steps, c.steps) << c.script;
    }
}

TEST(KeyScript, NumbersKeepToTheirDocumentedRanges)
{
    // Limits are tried on both sides: 600000 passes and 600001 doesn't. 9223372036854775808 is
    // 2^63, one more than int64_t can hold, and must give the ordinary range message instead of a
    // wrapped number.
    const struct {
        const char* token;
        const char* error;  // empty when the token is taken
    } cases[] = {
        {"wait:600000", ""},
        {"wait:600001", "wait needs 0 to 600000 milliseconds: wait:600001"},
        {"wait:9223372036854775808", "wait needs 0 to 600000 milliseconds: wait:9223372036854775808"},
        {"wheel:100", ""},
        {"wheel:-100", ""},
        {"wheel:101", "wheel needs -100 to 100 notches, not 0: wheel:101"},
        {"wheel:-10000", "wheel needs -100 to 100 notches, not 0: wheel:-10000"},
        {"wheel:-2147483648", "wheel needs -100 to 100 notches, not 0: wheel:-2147483648"},
        {"click:639,349", ""},
        {"drag:0,0:639,349", ""},
        {"click:4294967936,0", "bad mouse token (pixels are X,Y inside 640 x 350): click:4294967936,0"},
        {"drag:0,0:0,350", "bad mouse token (pixels are X,Y inside 640 x 350): drag:0,0:0,350"},
    };
    for (const auto& c : cases) {
        std::string error;
        const bool taken = ParseKeyScript(c.token, error).has_value();
        EXPECT_EQ(taken, *c.error == '\0') << c.token;
        // An accepted token must also leave the error empty.
        EXPECT_EQ(error, c.error) << c.token;
    }
}

TEST(KeyScript, RejectsMalformedTokensWithTheToken)
{
    // Each bad token follows a good Enter, so a valid beginning must not yield a partial list.
    // Among them are 640 and 350, one past the last column and row, F01 with its leading zero and
    // text glued to a closing quote.
    for (const char* script :
         {"Enterr",     "F0",       "F11",          "F01",        "wait:",         "wait:-5",     "wait:12x",
          "snap:",      "'open",    "'a'b",         "ab",         "Ctrl1",         "click:640,0", "click:0,350",
          "click:-1,5", "click:5",  "dclick:1,2,3", "drag:1,2",   "drag:1,2:3",    "wheel:0",     "wheel:x",
          "click:",     "wheel:1@", "wheel:1@5",    "wheel:@5,5", "wheel:1@640,0", "down:5",      "move:",
          "up:1,2,3"}) {
        std::string error;
        EXPECT_FALSE(ParseKeyScript(std::string("Enter ") + script, error).has_value()) << script;
        EXPECT_FALSE(error.empty()) << script;
    }
}

}  // namespace
