/*
 * Turns a line of script text into the list of steps a headless run plays back. ParseKeyScript
 * cuts the text into tokens and hands them in order to AddToken, which appends the steps of each
 * to one shared list; mouse tokens go on to AddMouseToken, and key names to NamedKey. The first
 * token that fails stops the parse and the steps gathered before it are dropped, so a script is
 * taken whole or not at all.
 */
#include "screen/key_script.h"

#include <array>
#include <cctype>
#include <charconv>
#include <utility>

#include "screen/code_page_437.h"
#include "screen/keys.h"

namespace {

struct NamedKeyEntry {
    std::string_view name;
    std::string key;
};

// The strings are copied from keys.h at start-up, so a global of another source file must not call
// NamedKey while it is initialised. The array size has to match the rows: a spare row would have
// an empty name and an empty key, and NamedKey would then find the empty name.
const std::array<NamedKeyEntry, 22> kNamedKeys = {{
    {"Enter", KeyEnter},
    {"Esc", KeyEsc},
    {"Tab", KeyTab},
    {"ShiftTab", KeyShiftTab},
    {"Backspace", KeyBackspace},
    {"Up", KeyUp},
    {"Down", KeyDown},
    {"Left", KeyLeft},
    {"Right", KeyRight},
    {"PgUp", KeyPgUp},
    {"PgDn", KeyPgDn},
    {"Home", KeyHome},
    {"End", KeyEnd},
    {"Ins", KeyIns},
    {"Del", KeyDel},
    {"Space", " "},
    {"CtrlQ", KeyCtrlQ},
    {"CtrlY", KeyCtrlY},
    {"Plus", KeyPlus},
    {"Minus", KeyMinus},
    {"Slash", "/"},
    {"Quote", "'"},
}};

bool SameLetters(std::string_view a, std::string_view b)
{
    // The sizes come first so that b[i] stays in range; the casts below are needed because tolower
    // takes no negative char values.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

ScriptStep KeyStep(std::string key)
{
    ScriptStep step;
    step.key = std::move(key);
    return step;
}

ScriptStep MouseStep(MouseEvent::Kind kind, int x, int y)
{
    ScriptStep step;
    step.kind = ScriptStep::Kind::Mouse;
    step.mouse.kind = kind;
    step.mouse.x = x;
    step.mouse.y = y;
    return step;
}

// "X,Y" inside the picture.
bool ParsePixel(std::string_view text, int& x, int& y)
{
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos) return false;
    // A second comma stays in the Y text, where ScriptNumber refuses it. x and y are written only
    // once both numbers hold.
    const auto px = ScriptNumber(text.substr(0, comma), kPixelXRange);
    const auto py = ScriptNumber(text.substr(comma + 1), kPixelYRange);
    if (!px || !py) return false;
    x = static_cast<int>(*px);
    y = static_cast<int>(*py);
    return true;
}

// Moves of a drag between its press and its release, the last one at the end.
constexpr int kDragMoves = 4;

struct DragPart {
    std::string_view name;
    MouseEvent::Kind kind;
};
constexpr std::array<DragPart, 3> kDragParts = {{
    {"down", MouseEvent::Kind::Press},
    {"move", MouseEvent::Kind::Move},
    {"up", MouseEvent::Kind::Release},
}};

// Checks all arguments before adding a step, so a false return leaves `steps` as it was; AddToken
// writes the error.
bool AddMouseToken(std::string_view name, std::string_view args, std::vector<ScriptStep>& steps)
{
    using Kind = MouseEvent::Kind;
    int x = 0, y = 0;
    if (name == "wheel") {
        // N, or N@X,Y with the pointer at a pixel.
        const size_t at = args.find('@');
        const auto n = ScriptNumber(args.substr(0, at), kWheelRange);
        if (!n || *n == 0) return false;
        x = y = MouseEvent::kNoPlace;
        if (at != std::string_view::npos && !ParsePixel(args.substr(at + 1), x, y)) return false;
        ScriptStep step = MouseStep(Kind::Wheel, x, y);
        step.mouse.notches = static_cast<int>(*n);
        steps.push_back(step);
        return true;
    }
    if (name == "drag") {
        const size_t colon = args.find(':');
        int x2 = 0, y2 = 0;
        if (colon == std::string_view::npos || !ParsePixel(args.substr(0, colon), x, y) ||
            !ParsePixel(args.substr(colon + 1), x2, y2))
            return false;
        steps.push_back(MouseStep(Kind::Press, x, y));
        // Multiplying before dividing makes the last move land exactly on the end: drag:0,0:100,50
        // moves to 25,12, then 50,25, 75,37 and 100,50, fractions cut off.
        for (int i = 1; i <= kDragMoves; ++i)
            steps.push_back(MouseStep(Kind::Move, x + (x2 - x) * i / kDragMoves, y + (y2 - y) * i / kDragMoves));
        steps.push_back(MouseStep(Kind::Release, x2, y2));
        return true;
    }
    if (!ParsePixel(args, x, y)) return false;
    // The parts of a drag one by one, so that a picture can be taken in
    // the middle of it.
    for (const auto& [part, kind] : kDragParts) {
        if (name == part) {
            steps.push_back(MouseStep(kind, x, y));
            return true;
        }
    }
    // A right click has no release, since the backends report one for the left button alone.
    if (name == "rclick") {
        ScriptStep press = MouseStep(Kind::Press, x, y);
        press.mouse.right = true;
        steps.push_back(press);
        return true;
    }
    // Only click and dclick are left here. dclick gives press, release, press, release, its
    // presses carrying clicks 1 and 2.
    const int presses = name == "dclick" ? 2 : 1;
    for (int clicks = 1; clicks <= presses; ++clicks) {
        ScriptStep press = MouseStep(Kind::Press, x, y);
        press.mouse.clicks = clicks;
        steps.push_back(press);
        steps.push_back(MouseStep(Kind::Release, x, y));
    }
    return true;
}

// A name added here needs its own branch in AddMouseToken, or it is played as a click.
constexpr std::array<std::string_view, 8> kMouseTokens = {"click", "dclick", "rclick", "drag",
                                                          "wheel", "down",   "move",   "up"};

// Adds the steps of one token; false when the token means nothing.
bool AddToken(std::string_view token, std::vector<ScriptStep>& steps, std::string& error)
{
    // One key step for each code page byte; '' succeeds and adds none.
    if (token.size() >= 2 && token.front() == '\'' && token.back() == '\'') {
        for (const char c : Utf8ToCp437(token.substr(1, token.size() - 2))) steps.push_back(KeyStep(std::string(1, c)));
        return true;
    }
    // Unlike key names, these prefixes and the mouse names must be in lower case.
    if (token.starts_with("wait:")) {
        const auto ms = ScriptNumber(token.substr(5), kWaitRange);
        if (!ms) {
            error = "wait needs " + RangeText(kWaitRange) + ": " + std::string(token);
            return false;
        }
        ScriptStep step;
        step.kind = ScriptStep::Kind::Wait;
        step.waitMs = *ms;
        steps.push_back(step);
        return true;
    }
    if (token.starts_with("snap:")) {
        // The prefix alone is five characters. A file name cannot hold a space, because
        // ParseKeyScript ends the token there.
        if (token.size() == 5) {
            error = "snap needs a file name: " + std::string(token);
            return false;
        }
        ScriptStep step;
        step.kind = ScriptStep::Kind::Snap;
        step.file = std::string(token.substr(5));
        steps.push_back(step);
        return true;
    }
    for (const std::string_view name : kMouseTokens) {
        // The colon decides between mouse and keyboard: up:10,20 is a release, while plain up goes
        // on to NamedKey and is the Up key.
        if (token.size() > name.size() && token.starts_with(name) && token[name.size()] == ':') {
            if (AddMouseToken(name, token.substr(name.size() + 1), steps)) return true;
            error = name == "wheel" ? "wheel needs " + RangeText(kWheelRange) + ", not 0: "
                                    : "bad mouse token (pixels are X,Y inside 640 x 350): ";
            error += token;
            return false;
        }
    }
    if (const auto named = NamedKey(token)) {
        steps.push_back(KeyStep(*named));
        return true;
    }
    // One character, possibly a non-ASCII one the code page has.
    const std::string single = Utf8ToCp437(token);
    // A longer token counts when it turns into a single code page byte, as the two UTF-8 bytes of
    // é do; no UTF-8 character is longer than four bytes.
    const bool oneCharacter = token.size() == 1 ? std::isprint(static_cast<unsigned char>(token[0]))
                                                : single.size() == 1 && token.size() <= 4;
    if (oneCharacter && single.size() == 1) {
        steps.push_back(KeyStep(single));
        return true;
    }
    error = "unknown key: " + std::string(token);
    return false;
}

}  // namespace

std::optional<int64_t> ScriptNumber(std::string_view text, const ScriptNumberRange& range)
{
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: 12x stops early, and a number too large for 64 bits sets ec.
    // from_chars takes a minus sign but neither a plus nor leading spaces.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (value < range.low || value > range.high) return std::nullopt;
    return value;
}

std::string RangeText(const ScriptNumberRange& range)
{
    return std::to_string(range.low) + " to " + std::to_string(range.high) + " " + std::string(range.what);
}

// Tries the table, then the F keys, then Ctrl with a letter, where A to Z become 1 to 26; Q gives
// 17, the same value as KeyCtrlQ.
std::optional<std::string> NamedKey(std::string_view name)
{
    for (const auto& entry : kNamedKeys)
        if (SameLetters(entry.name, name)) return entry.key;
    // F1 to F10 in either case. The test of `end` refuses F1x, and the last one refuses a leading
    // zero, as in F01.
    if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
        int n = 0;
        const auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
        if (ec == std::errc{} && end == name.data() + name.size() && n >= 1 && n <= 10 && name[1] != '0')
            return KeyF(n);
    }
    // Ctrl with any letter gives its control code, as the keyboard does.
    if (name.size() == 5 && SameLetters(name.substr(0, 4), "Ctrl") && std::isalpha(static_cast<unsigned char>(name[4])))
        return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(name[4])) - 'A' + 1));
    return std::nullopt;
}

// Empty text, or nothing but spaces, gives an empty list and not a failure.
std::optional<std::vector<ScriptStep>> ParseKeyScript(std::string_view text, std::string& error)
{
    std::vector<ScriptStep> steps;
    size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == ' ') {
            ++pos;
            continue;
        }
        size_t end;
        if (text[pos] == '\'') {
            // A quoted text runs to the next quote and may hold spaces; the
            // quote character itself is the key named Quote.
            end = text.find('\'', pos + 1);
            if (end == std::string_view::npos) {
                error = "quoted text is not closed: " + std::string(text.substr(pos));
                return std::nullopt;
            }
            // Moves past the closing quote, so the token keeps both quotes and AddToken knows it
            // as text: 'ab' at 0 has its closing quote at 3 and ends at 4.
            ++end;
            if (end < text.size() && text[end] != ' ') {
                error = "text after a closing quote: " + std::string(text.substr(pos));
                return std::nullopt;
            }
        } else {
            end = text.find(' ', pos);
            if (end == std::string_view::npos) end = text.size();
        }
        if (!AddToken(text.substr(pos, end - pos), steps, error)) return std::nullopt;
        pos = end;
    }
    return steps;
}
