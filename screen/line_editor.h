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

// Edits `text` in a field of `width` characters at the text cursor. Returns
// the exit code; `text` and `cursor` hold the result.
int LineEdit(Screen& screen, std::string& text, std::string_view allowed,
             int& cursor, int width, int placement = 0);
