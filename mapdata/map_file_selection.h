#pragma once
// Choosing a map file from the current directory.

#include <string>
#include <vector>

struct ProgramState;

// Regular files whose names match `pattern` (wildcards * and ?, case
// ignored), upper-cased and sorted by name.
int CountFiles(const std::string& pattern);
std::vector<std::string> FindFiles(const std::string& pattern);

// The full-screen list; loads the chosen file and updates `currentName`
// when the load succeeded. Ends the program when no map file exists.
void SelectMapFile(ProgramState& s, std::string& currentName);
