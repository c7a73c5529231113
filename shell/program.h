#pragma once
// The whole program, from the first statement of start-up to Quit, on any
// backend. Ends by throwing ProgramExit.

#include <string>

class Screen;

// `mapArgument` is the command line taken whole as a map file name ("" for
// none). Returns the exit status.
int RunProgram(Screen& screen, const std::string& mapArgument);
