/*
 * Checks TranslateDomKey, which turns one browser keyboard event into a DomKeyAction. A table
 * pairs events with the key string expected, or with an empty one where the browser keeps the
 * event. Two more tests cover events that are handled yet give no key: one switches full screen,
 * the other leaves the screen.
 */
#include "screen/web/dom_key_translation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/keys.h"

namespace {

struct DomKeyCase {
    const char* name;
    DomKeyEvent event;
    std::string key;  // "" when the browser keeps the event
};

// The flags are positional, in the order Ctrl, Shift, Alt, Meta, so (true, false, true) means
// Ctrl+Alt without Shift.
DomKeyEvent Event(std::string_view key, std::string_view code, bool ctrl = false, bool shift = false, bool alt = false,
                  bool meta = false)
{
    return {key, code, ctrl, shift, alt, meta};
}

TEST(DomKeyTranslation, EventsGiveTheKeyStringsOfTheWindow)
{
    // The first string is the browser's UTF-8 text or key name, the second the physical key. The
    // bytes C3 A9 must come out as the single byte 82, and the Cyrillic letter D0 B9 falls back to
    // KeyQ for its Ctrl chord. Ctrl with Alt still types a character, while Ctrl without Alt gives
    // a control key or nothing.
    const std::vector<DomKeyCase> cases = {
        {"Enter", Event("Enter", "Enter"), KeyEnter},
        {"keypad Enter", Event("Enter", "NumpadEnter"), KeyEnter},
        {"Esc", Event("Escape", "Escape"), KeyEsc},
        {"Backspace", Event("Backspace", "Backspace"), KeyBackspace},
        {"Tab", Event("Tab", "Tab"), KeyTab},
        {"Shift+Tab", Event("Tab", "Tab", false, true), KeyShiftTab},
        {"F1", Event("F1", "F1"), KeyF(1)},
        {"F10", Event("F10", "F10"), KeyF(10)},
        {"Up", Event("ArrowUp", "ArrowUp"), KeyUp},
        {"PgDn", Event("PageDown", "PageDown"), KeyPgDn},
        {"Ins", Event("Insert", "Insert"), KeyIns},
        {"Del", Event("Delete", "Delete"), KeyDel},
        // Num Lock off: the browser names the keypad's second meaning.
        {"keypad 8 as Up", Event("ArrowUp", "Numpad8"), KeyUp},
        {"keypad 8 with Num Lock", Event("8", "Numpad8"), "8"},
        {"a letter", Event("p", "KeyP"), "p"},
        {"Shift gives the capital", Event("P", "KeyP", false, true), "P"},
        {"Space", Event(" ", "Space"), " "},
        {"plus", Event("+", "Equal", false, true), KeyPlus},
        {"a code page letter", Event("\xc3\xa9", "Digit2"), "\x82"},
        {"AltGr as Ctrl+Alt types", Event("@", "KeyQ", true, false, true), "@"},
        {"Ctrl+Q", Event("q", "KeyQ", true), KeyCtrlQ},
        {"Ctrl+Shift+Y", Event("Y", "KeyY", true, true), KeyCtrlY},
        // A German layout has Y and Z swapped: the letter on the key counts.
        {"Ctrl+Y on QWERTZ", Event("y", "KeyZ", true), KeyCtrlY},
        {"Ctrl+Q on a Cyrillic layout", Event("\xd0\xb9", "KeyQ", true), KeyCtrlQ},
        // What stays the browser's.
        {"Ctrl+R reloads", Event("r", "KeyR", true), ""},
        {"Ctrl+plus zooms", Event("+", "Equal", true, true), ""},
        {"Meta chords", Event("q", "KeyQ", false, false, false, true), ""},
        {"F11", Event("F11", "F11"), ""},
        {"Shift alone", Event("Shift", "ShiftLeft", false, true), ""},
        {"a dead key", Event("Dead", "BracketLeft"), ""},
        {"a character the code page lacks", Event("\xe2\x82\xac", "KeyE", true, false, true), ""},
        {"two characters at once", Event("ab", "KeyA"), ""},
    };
    for (const auto& c : cases) {
        const DomKeyAction action = TranslateDomKey(c.event);
        EXPECT_EQ(action.key, c.key) << c.name;
        // The expected flag is derived from the expected key, so an event that is handled without
        // giving a key cannot be a row here and needs a test of its own.
        EXPECT_EQ(action.handled, !c.key.empty()) << c.name;
        EXPECT_FALSE(action.toggleFullScreen) << c.name;
        EXPECT_FALSE(action.leaveScreen) << c.name;
    }
}

TEST(DomKeyTranslation, AltEnterSwitchesFullScreenInsteadOfTypingEnter)
{
    const DomKeyAction action = TranslateDomKey(Event("Enter", "Enter", false, false, true));
    EXPECT_TRUE(action.toggleFullScreen);
    EXPECT_TRUE(action.handled);
    // An empty key beside a true handled flag: the empty string alone does not mean that the
    // browser keeps the event.
    EXPECT_EQ(action.key, "");
    // Ctrl+Alt+Enter is not the chord: it types Enter.
    EXPECT_EQ(TranslateDomKey(Event("Enter", "Enter", true, false, true)).key, KeyEnter);
}

TEST(DomKeyTranslation, F6LeavesTheScreenForThePageWithoutAKey)
{
    // Shift makes no difference to F6.
    for (const bool shift : {false, true}) {
        const DomKeyAction action = TranslateDomKey(Event("F6", "F6", false, shift));
        EXPECT_TRUE(action.leaveScreen);
        EXPECT_TRUE(action.handled);
        EXPECT_EQ(action.key, "");
    }
}

}  // namespace
