#pragma once
// Choosing a map file from the current directory.

#include <string>

struct ProgramState;

// The full-screen list; loads the chosen file and updates `currentName`
// when the load succeeded. Ends the program when no map file exists.
void SelectMapFile(ProgramState& s, std::string& currentName);
