#pragma once
// The text rows of a page as UTF-8 lines for terminals and test output.

#include <string>
#include <vector>

#include "screen/display.h"

// The 25 rows of the visible page, trailing spaces removed.
std::vector<std::string> VisibleTextLines(const Screen& screen);

// What stays readable in the terminal when the program ends: the non-blank
// rows of the text-mode screen, each with a line end; nothing when the
// program ended in graphics mode.
std::string ClosingText(const Screen& screen);
