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

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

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

// The keyboard buffer: like the PC's, it holds 15 waiting keys and drops
// the ones typed beyond that.
class KeyBuffer {
public:
    static constexpr size_t kCapacity = 15;

    bool Push(std::string key);  // false when full (the key is lost)
    std::string Pop();           // "" when empty
    bool Empty() const { return keys_.empty(); }
    size_t Size() const { return keys_.size(); }

private:
    std::deque<std::string> keys_;
};
