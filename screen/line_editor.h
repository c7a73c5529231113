#pragma once
// The one-line text field behind every prompt.

#include <string>
#include <string_view>

class Screen;

// Exit codes; callers accept the text when the code is above kEditCancelled.
inline constexpr int kEditEnter = 0;
inline constexpr int kEditUp = 1;
inline constexpr int kEditDown = -1;
inline constexpr int kEditCancelled = -5;
inline constexpr int kEditEsc = -10;
inline constexpr int kEditF10 = -11;

// What the number prompts accept: a magnification, an unsigned value, a
// signed one (an angle, a coordinate).
inline constexpr char kDigitsAndPoint[] = "0123456789.";
inline constexpr char kUnsignedNumber[] = "0123456789 .";
inline constexpr char kSignedNumber[] = "0123456789 +-.";

// Edits `text` in a field of `width` characters at the text cursor. Returns
// the exit code; `text` and `cursor` hold the result.
int LineEdit(Screen& screen, std::string& text, std::string_view allowed, int& cursor, int width, int placement = 0);

// The editing rules without the screen: what one key does to the field.
struct EditField {
    std::string field;        // always exactly `width` characters
    std::string initialText;  // the text as passed in, cut to the width
    int width = 1;
    int end = 0;     // logical length; the rest is filler spaces
    int cursor = 0;  // 0 .. width
    bool insert = true;
};

struct EditStep {
    bool done = false;  // editing ended with `exitCode`
    int exitCode = 0;
    std::string result;   // the returned text when done
    bool reprint = true;  // the field must be printed again
    float toneHz = 0;     // a tone of one tick to sound, 0 for none
};

EditField StartEdit(std::string_view text, int cursor, int width);
EditStep ApplyEditKey(EditField& state, std::string_view key, std::string_view allowed);
