#pragma once
// Keyboard events of the window become key strings in ReadKey form. The
// rules are pure functions of the event fields so they can be checked
// without a display.
//
// Keys without a character (arrows, Home, F1 ...) become character 0 plus
// the PC scan code and are taken from the physical key. Characters come
// from text input, so the keyboard layout, Shift and Caps Lock apply.
// Enter, Esc, Backspace, Tab and Ctrl+letter are taken from the key-down,
// and a key-down that gave a key string (or was a Ctrl chord) swallows the
// text event that follows it, so no key arrives twice.

#include <SDL_keyboard.h>

#include <string>
#include <vector>

#include "screen/key_buffer.h"

struct KeyDownAction {
    std::string key;                // "" when the key-down gives no key string
    bool toggleFullScreen = false;  // Alt+Enter: the window's, not the program's
    bool swallowText = false;       // drop the text event of this key
};

KeyDownAction TranslateKeyDown(const SDL_Keysym& keysym);

class KeyTranslator {
public:
    KeyDownAction OnKeyDown(const SDL_Keysym& keysym);
    // One key string per character of the text (code page 437).
    std::vector<std::string> OnTextInput(const char* utf8);

private:
    bool swallowNextText_ = false;
};
