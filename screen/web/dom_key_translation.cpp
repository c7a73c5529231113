#include "screen/web/dom_key_translation.h"

#include <array>

#include "screen/code_page_437.h"
#include "screen/keys.h"

namespace {

struct NamedDomKey {
    std::string_view name;
    int pcScanCode;
};

// Keys without a character, by the names the browser gives them.
constexpr std::array<NamedDomKey, 20> kExtendedKeys = {{
    {"F1", 59},   {"F2", 60},        {"F3", 61},       {"F4", 62},        {"F5", 63},
    {"F6", 64},   {"F7", 65},        {"F8", 66},       {"F9", 67},        {"F10", 68},
    {"Home", 71}, {"ArrowUp", 72},   {"PageUp", 73},   {"ArrowLeft", 75}, {"ArrowRight", 77},
    {"End", 79},  {"ArrowDown", 80}, {"PageDown", 81}, {"Insert", 82},    {"Delete", 83},
}};

int ScanCodeOf(std::string_view name)
{
    for (const auto& entry : kExtendedKeys)
        if (entry.name == name) return entry.pcScanCode;
    return 0;
}

// The letter of a Ctrl chord: the layout's when it is a Latin one, else the
// one printed at that place on a US keyboard ("KeyQ").
char ChordLetter(const DomKeyEvent& event)
{
    if (event.key.size() == 1) {
        const char c = event.key[0];
        if (c >= 'a' && c <= 'z') return c;
        if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    }
    if (event.code.size() == 4 && event.code.starts_with("Key") && event.code[3] >= 'A' && event.code[3] <= 'Z')
        return static_cast<char>(event.code[3] - 'A' + 'a');
    return 0;
}

// One character of the code page, or "" (names like "Shift" or "Dead",
// characters the code page lacks).
std::string TypedCharacter(std::string_view key)
{
    const std::string bytes = Utf8ToCp437(key);
    const bool oneCodePoint = !key.empty() && key.size() <= 4 && bytes.size() == 1;
    return oneCodePoint ? bytes : std::string();
}

std::string KeyString(const DomKeyEvent& event)
{
    if (event.key == "Enter") return KeyEnter;
    if (event.key == "Escape") return KeyEsc;
    if (event.key == "Backspace") return KeyBackspace;
    if (event.key == "Tab") return event.shift ? KeyShiftTab : KeyTab;
    if (const int code = ScanCodeOf(event.key)) return ExtendedKey(code);
    // Ctrl+Alt is how some systems send AltGr: that one types text.
    if (event.ctrl && !event.alt) {
        const char letter = ChordLetter(event);
        if (letter == 'q') return KeyCtrlQ;
        if (letter == 'y') return KeyCtrlY;
        return {};
    }
    return TypedCharacter(event.key);
}

}  // namespace

DomKeyAction TranslateDomKey(const DomKeyEvent& event)
{
    DomKeyAction action;
    if (event.meta) return action;
    if (event.key == "Enter" && event.alt && !event.ctrl) {
        action.toggleFullScreen = true;
    } else if (event.key == "F6") {
        action.leaveScreen = true;
    } else {
        action.key = KeyString(event);
    }
    action.handled = action.toggleFullScreen || action.leaveScreen || !action.key.empty();
    return action;
}
