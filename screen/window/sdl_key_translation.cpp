/*
 * Turns SDL key-downs and text events into key strings. TranslateKeyDown works from the event's
 * fields alone: it tries Enter, Esc, Backspace and Tab, then the two scan code tables, then Ctrl
 * chords, and a plain letter matches none of these and yields an empty action. KeyTranslator adds
 * the one piece of state, a flag that each key-down sets anew and the next text event reads and
 * clears, so events must be passed in the order they arrived.
 */
#include "screen/window/sdl_key_translation.h"

#include <array>
#include <utility>

#include "screen/code_page_437.h"
#include "screen/keys.h"

namespace {

struct ScanCodeEntry {
    SDL_Scancode scancode;
    int pcScanCode;
};

// Keys that never carry a character, by physical key.
// clang-format off
constexpr std::array<ScanCodeEntry, 20> kExtendedKeys = {{
    {SDL_SCANCODE_F1, 59}, {SDL_SCANCODE_F2, 60}, {SDL_SCANCODE_F3, 61},
    {SDL_SCANCODE_F4, 62}, {SDL_SCANCODE_F5, 63}, {SDL_SCANCODE_F6, 64},
    {SDL_SCANCODE_F7, 65}, {SDL_SCANCODE_F8, 66}, {SDL_SCANCODE_F9, 67},
    {SDL_SCANCODE_F10, 68},
    {SDL_SCANCODE_HOME, 71}, {SDL_SCANCODE_UP, 72}, {SDL_SCANCODE_PAGEUP, 73},
    {SDL_SCANCODE_LEFT, 75}, {SDL_SCANCODE_RIGHT, 77}, {SDL_SCANCODE_END, 79},
    {SDL_SCANCODE_DOWN, 80}, {SDL_SCANCODE_PAGEDOWN, 81}, {SDL_SCANCODE_INSERT, 82},
    {SDL_SCANCODE_DELETE, 83},
}};
// clang-format on

// The keypad's second meaning while Num Lock is off.
// clang-format off
constexpr std::array<ScanCodeEntry, 10> kKeypadKeys = {{
    {SDL_SCANCODE_KP_7, 71}, {SDL_SCANCODE_KP_8, 72}, {SDL_SCANCODE_KP_9, 73},
    {SDL_SCANCODE_KP_4, 75}, {SDL_SCANCODE_KP_6, 77}, {SDL_SCANCODE_KP_1, 79},
    {SDL_SCANCODE_KP_2, 80}, {SDL_SCANCODE_KP_3, 81}, {SDL_SCANCODE_KP_0, 82},
    {SDL_SCANCODE_KP_PERIOD, 83},
}};
// clang-format on

int ScanCodeIn(const auto& table, SDL_Scancode scancode)
{
    for (const auto& entry : table)
        if (entry.scancode == scancode) return entry.pcScanCode;
    // No table holds 0, so callers can test the result as a condition.
    return 0;
}

// The letter of a key for Ctrl chords: the layout's letter when it is a
// Latin one, else the letter printed at that place on a US keyboard.
char ChordLetter(const SDL_Keysym& keysym)
{
    if (keysym.sym >= SDLK_a && keysym.sym <= SDLK_z) return static_cast<char>(keysym.sym);
    // On a Cyrillic layout, say, the symbol lies outside a to z, so the physical position decides.
    if (keysym.scancode >= SDL_SCANCODE_A && keysym.scancode <= SDL_SCANCODE_Z)
        return static_cast<char>('a' + (keysym.scancode - SDL_SCANCODE_A));
    return 0;
}

}  // namespace

KeyDownAction TranslateKeyDown(const SDL_Keysym& keysym)
{
    const bool shift = (keysym.mod & KMOD_SHIFT) != 0;
    const bool ctrl = (keysym.mod & KMOD_CTRL) != 0;
    const bool alt = (keysym.mod & KMOD_ALT) != 0;
    const bool numLock = (keysym.mod & KMOD_NUM) != 0;
    const SDL_Scancode sc = keysym.scancode;
    const bool enter = sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER;

    KeyDownAction action;
    if (enter && alt && !ctrl) {
        action.toggleFullScreen = true;
    } else if (enter) {
        action.key = KeyEnter;
    } else if (sc == SDL_SCANCODE_ESCAPE) {
        action.key = KeyEsc;
    } else if (sc == SDL_SCANCODE_BACKSPACE) {
        action.key = KeyBackspace;
    } else if (sc == SDL_SCANCODE_TAB) {
        action.key = shift ? KeyShiftTab : KeyTab;
    } else if (const int code = ScanCodeIn(kExtendedKeys, sc)) {
        action.key = ExtendedKey(code);
    } else if (const int keypad = ScanCodeIn(kKeypadKeys, sc); keypad && !numLock) {
        // With Num Lock on, keypad 7 falls past this branch and its digit comes as text; with it
        // off, it gives scan code 71, as Home does.
        action.key = ExtendedKey(keypad);
    } else if (ctrl && !alt) {
        // Right Alt may arrive as Ctrl+Alt (AltGr): that one types text.
        if (const char letter = ChordLetter(keysym)) action.key = std::string(1, static_cast<char>(letter - 'a' + 1));
        // Set even when the chord has no letter, as with Ctrl+1, which then gives neither key nor
        // text. Ctrl+C gives character 3.
        action.swallowText = true;
    }
    if (!action.key.empty() || action.toggleFullScreen) action.swallowText = true;
    return action;
}

KeyDownAction KeyTranslator::OnKeyDown(const SDL_Keysym& keysym)
{
    KeyDownAction action = TranslateKeyDown(keysym);
    // Overwritten on every key-down: F1 sets it though no text follows, and the next letter's
    // key-down must clear it or that letter would be lost.
    swallowNextText_ = action.swallowText;
    return action;
}

std::vector<std::string> KeyTranslator::OnTextInput(const char* utf8)
{
    std::vector<std::string> keys;
    // Reading also resets the flag, so one key-down drops at most one text event.
    if (std::exchange(swallowNextText_, false)) return keys;
    for (const char c : Utf8ToCp437(utf8 ? utf8 : "")) keys.emplace_back(1, c);
    return keys;
}
