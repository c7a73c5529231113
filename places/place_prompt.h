#pragma once
// What a place command asks with: the screen it asks on, the name codes its
// entries are filed under and the edit field the prompts share. It hands
// back the key that answered its last question, which the shell takes as
// its last key; a command that asked nothing leaves it empty.

#include <string>

#include "places/name_codes.h"
#include "screen/display.h"
#include "screen/key_services.h"

struct PlacePrompt {
    Screen& screen;
    const NameCodeTable& nameCodes;
    std::string& editText;
    KeyPress lastPress{};
};

// Waits for a key on the prompt's screen and keeps it as the last key.
inline const KeyPress& AwaitKey(PlacePrompt& prompt)
{
    prompt.lastPress = WaitKeyCode(prompt.screen);
    return prompt.lastPress;
}
