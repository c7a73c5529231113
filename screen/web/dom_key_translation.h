#pragma once
// Keyboard events of the web page become the key strings the window's keys
// give. The rules are pure functions of the event's fields, so they are
// checked without a browser.
//
// The event's `key` is the key as the layout and Num Lock mean it: names
// such as "ArrowLeft" or "F5" (the keypad's second meaning arrives named
// too), or the typed character with Shift, Caps Lock and the layout applied.
// Ctrl+Q and Ctrl+Y, the chords the program knows, become their control
// codes; other Ctrl and Meta chords stay the browser's (reload, copy, zoom).
// F6, which the program does not use, hands the keyboard back to the page,
// as browsers use it to move between the parts of a window.

#include <string>
#include <string_view>

struct DomKeyEvent {
    std::string_view key;   // KeyboardEvent.key
    std::string_view code;  // KeyboardEvent.code: the physical key
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    bool meta = false;
};

struct DomKeyAction {
    std::string key;                // "" when the event gives no key string
    bool toggleFullScreen = false;  // Alt+Enter: the page's, not the program's
    bool leaveScreen = false;       // F6: the page's controls take the keys
    bool handled = false;           // the page keeps the event from the browser
};

DomKeyAction TranslateDomKey(const DomKeyEvent& event);
