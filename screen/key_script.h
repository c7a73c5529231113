#pragma once
// Scripted keyboard input for headless runs: a line of tokens such as
//   Enter Down 'new york' wait:500 snap:after.png F10 dclick:320,175
// turned into the steps the headless backend plays back.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/mouse_event.h"

struct ScriptStep {
    enum class Kind { Key, Wait, Snap, Mouse };
    Kind kind = Kind::Key;
    std::string key;     // Key: the key string in ReadKey form
    int64_t waitMs = 0;  // Wait: virtual milliseconds
    std::string file;    // Snap: PNG file to write
    MouseEvent mouse;    // Mouse: one event, typed as a key is
    bool operator==(const ScriptStep&) const = default;
};

// The range of each number a script takes. A number outside its range is
// an error of the whole script, before anything runs, so that no address
// or command line can ask for an endless wait or a zoom of minutes.
struct ScriptNumberRange {
    std::string_view what;  // the unit, as the error names it
    int64_t low = 0;
    int64_t high = 0;
};
// Ten minutes: longer than any drawing, and --max-ms ends a run sooner.
inline constexpr ScriptNumberRange kWaitRange{"milliseconds", 0, 600000};
// Enough to go from the smallest globe to the largest magnification.
inline constexpr ScriptNumberRange kWheelRange{"notches", -100, 100};
inline constexpr ScriptNumberRange kPixelXRange{"pixels from the left", 0, 639};
inline constexpr ScriptNumberRange kPixelYRange{"pixels from the top", 0, 349};

// `text` as a whole decimal number inside `range`, or nothing.
std::optional<int64_t> ScriptNumber(std::string_view text, const ScriptNumberRange& range);
// "0 to 600000 milliseconds", for errors and help texts.
std::string RangeText(const ScriptNumberRange& range);

// The key string of a key name (Enter, PgDn, F7, CtrlQ, Space ...), or
// nothing for an unknown name.
std::optional<std::string> NamedKey(std::string_view name);

// Tokens are separated by spaces: key names, single printable characters,
// 'quoted text' typed character by character, wait:MS, snap:FILE, and the
// mouse in screen pixels: click:X,Y, dclick:X,Y, rclick:X,Y,
// drag:X1,Y1:X2,Y2 (a press, moves along the way and the release), its
// parts one at a time down:X,Y, move:X,Y and up:X,Y, and wheel:N (N
// notches, negative towards the user, not 0, the pointer's place unknown)
// or wheel:N@X,Y (with the pointer at X,Y). The numbers keep to the ranges
// above.
// On a malformed token returns nothing and says why in `error`.
std::optional<std::vector<ScriptStep>> ParseKeyScript(std::string_view text, std::string& error);
