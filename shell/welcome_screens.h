#pragma once
// The first and the last thing the user sees.

class Screen;

// The welcome screen in text mode, bright white on blue.
void ShowWelcome(Screen& screen);

// The goodbye line on a cyan band, in text mode.
void ShowGoodbye(Screen& screen);
// The goodbye line; ends the program (throws ProgramExit 0).
[[noreturn]] void QuitProgram(Screen& screen);
