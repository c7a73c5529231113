#include <gtest/gtest.h>

#include "screen/keys.h"
#include "screen/window/sdl_key_translation.h"

namespace {

SDL_Keysym Keysym(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE)
{
    SDL_Keysym keysym{};
    keysym.scancode = scancode;
    keysym.sym = sym;
    keysym.mod = mod;
    return keysym;
}

struct KeyDownCase {
    const char* name;
    SDL_Keysym keysym;
    std::string key;
    int code;
};

TEST(KeyTranslation, KeyDownsGiveTheKeyStringsAndCodesOfThePc)
{
    const std::vector<KeyDownCase> cases = {
        {"Backspace", Keysym(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), "\b", 8},
        {"Tab", Keysym(SDL_SCANCODE_TAB, SDLK_TAB), "\t", 9},
        {"Enter", Keysym(SDL_SCANCODE_RETURN, SDLK_RETURN), "\r", 13},
        {"keypad Enter", Keysym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER), "\r", 13},
        {"Ctrl+Q", Keysym(SDL_SCANCODE_Q, SDLK_q, KMOD_LCTRL), "\x11", 17},
        {"Ctrl+Y", Keysym(SDL_SCANCODE_Y, SDLK_y, KMOD_RCTRL), "\x19", 25},
        {"Ctrl+Shift+Y", Keysym(SDL_SCANCODE_Y, SDLK_y, KMOD_LCTRL | KMOD_LSHIFT), "\x19", 25},
        // A German layout has Y and Z swapped: the letter on the key counts.
        {"Ctrl+Y on QWERTZ", Keysym(SDL_SCANCODE_Z, SDLK_y, KMOD_LCTRL), "\x19", 25},
        {"Ctrl+Q on a Cyrillic layout", Keysym(SDL_SCANCODE_Q, 0x439, KMOD_LCTRL), "\x11", 17},
        {"Esc", Keysym(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), "\x1b", 27},
        {"Shift+Tab", Keysym(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT), KeyShiftTab, 3840},
        {"F1", Keysym(SDL_SCANCODE_F1, SDLK_F1), KeyF(1), 15104},
        {"F10", Keysym(SDL_SCANCODE_F10, SDLK_F10), KeyF(10), 17408},
        {"Home", Keysym(SDL_SCANCODE_HOME, SDLK_HOME), KeyHome, 18176},
        {"Up", Keysym(SDL_SCANCODE_UP, SDLK_UP), KeyUp, 18432},
        {"PgUp", Keysym(SDL_SCANCODE_PAGEUP, SDLK_PAGEUP), KeyPgUp, 18688},
        {"Left", Keysym(SDL_SCANCODE_LEFT, SDLK_LEFT), KeyLeft, 19200},
        {"Right", Keysym(SDL_SCANCODE_RIGHT, SDLK_RIGHT), KeyRight, 19712},
        {"End", Keysym(SDL_SCANCODE_END, SDLK_END), KeyEnd, 20224},
        {"Down", Keysym(SDL_SCANCODE_DOWN, SDLK_DOWN), KeyDown, 20480},
        {"PgDn", Keysym(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN), KeyPgDn, 20736},
        {"Ins", Keysym(SDL_SCANCODE_INSERT, SDLK_INSERT), KeyIns, 20992},
        {"Del", Keysym(SDL_SCANCODE_DELETE, SDLK_DELETE), KeyDel, 21248},
        {"Shift+Up", Keysym(SDL_SCANCODE_UP, SDLK_UP, KMOD_LSHIFT), KeyUp, 18432},
        {"keypad 8, Num Lock off", Keysym(SDL_SCANCODE_KP_8, SDLK_KP_8), KeyUp, 18432},
        {"keypad point, Num Lock off", Keysym(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD), KeyDel, 21248},
        // Characters come from the text event, not from the key-down.
        {"keypad 8, Num Lock on", Keysym(SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM), "", 0},
        {"a", Keysym(SDL_SCANCODE_A, SDLK_a), "", 0},
        {"Shift+a", Keysym(SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT), "", 0},
        {"Space", Keysym(SDL_SCANCODE_SPACE, SDLK_SPACE), "", 0},
        {"AltGr+Q (Ctrl+Alt)", Keysym(SDL_SCANCODE_Q, SDLK_q, KMOD_LCTRL | KMOD_RALT), "", 0},
        {"Shift alone", Keysym(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT), "", 0},
    };
    for (const auto& c : cases) {
        const KeyDownAction action = TranslateKeyDown(c.keysym);
        EXPECT_EQ(action.key, c.key) << c.name;
        EXPECT_EQ(KeyCode(action.key), c.code) << c.name;
        EXPECT_FALSE(action.toggleFullScreen) << c.name;
    }
}

TEST(KeyTranslation, AltEnterTogglesFullScreenAndIsNotAKey)
{
    for (const SDL_Scancode sc : {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER}) {
        const KeyDownAction action = TranslateKeyDown(Keysym(sc, SDLK_RETURN, KMOD_LALT));
        EXPECT_TRUE(action.toggleFullScreen);
        EXPECT_EQ(action.key, "");
    }
}

TEST(KeyTranslation, TextGivesCharactersThroughTheLayout)
{
    KeyTranslator translator;
    // Shift and Caps Lock reach the key strings only through the text.
    translator.OnKeyDown(Keysym(SDL_SCANCODE_A, SDLK_a, KMOD_CAPS));
    EXPECT_EQ(translator.OnTextInput("A"), std::vector<std::string>{"A"});
    translator.OnKeyDown(Keysym(SDL_SCANCODE_SPACE, SDLK_SPACE));
    EXPECT_EQ(translator.OnTextInput(" "), std::vector<std::string>{" "});
    // An AZERTY key gives its own character; one outside ASCII comes in
    // code page 437; a letter the code page lacks comes as its plain
    // letter (Romanian s-comma as s); a sign it lacks is dropped.
    translator.OnKeyDown(Keysym(SDL_SCANCODE_2, SDLK_2));
    EXPECT_EQ(translator.OnTextInput("\xC3\xA9"), std::vector<std::string>{"\x82"});
    EXPECT_EQ(translator.OnTextInput("\xC8\x99"), std::vector<std::string>{"s"});
    EXPECT_EQ(translator.OnTextInput("\xE2\x82\xAC"), std::vector<std::string>{});
    // A composed text arrives as several keys.
    EXPECT_EQ(translator.OnTextInput("+-"), (std::vector<std::string>{"+", "-"}));
}

TEST(KeyTranslation, NoKeyIsDeliveredTwice)
{
    KeyTranslator translator;
    // Enter's key-down gave the key; a text event for it is swallowed.
    EXPECT_EQ(translator.OnKeyDown(Keysym(SDL_SCANCODE_RETURN, SDLK_RETURN)).key, "\r");
    EXPECT_TRUE(translator.OnTextInput("\r").empty());
    // Ctrl+Q gave its control code; the text "q" some systems send is dropped.
    EXPECT_EQ(translator.OnKeyDown(Keysym(SDL_SCANCODE_Q, SDLK_q, KMOD_LCTRL)).key, "\x11");
    EXPECT_TRUE(translator.OnTextInput("q").empty());
    // Only the one text event after the key-down is swallowed.
    EXPECT_EQ(translator.OnTextInput("x"), std::vector<std::string>{"x"});
    // Key repeat: each repeated key-down and its text count once more.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(translator.OnKeyDown(Keysym(SDL_SCANCODE_Z, SDLK_z)).key, "");
        EXPECT_EQ(translator.OnTextInput("z"), std::vector<std::string>{"z"});
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(translator.OnKeyDown(Keysym(SDL_SCANCODE_UP, SDLK_UP)).key, KeyUp);
}

TEST(KeyTranslation, BufferHoldsFifteenKeysAndDropsTheRest)
{
    KeyBuffer buffer;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(buffer.Push(std::string(1, static_cast<char>('a' + i))), i < 15);
    EXPECT_EQ(buffer.Size(), 15u);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(buffer.Pop(), std::string(1, static_cast<char>('a' + i)));
    EXPECT_EQ(buffer.Pop(), "");
    EXPECT_FALSE(buffer.Push(""));
    EXPECT_TRUE(buffer.Empty());
}

}  // namespace
