#pragma once
// Choosing a map file from the current directory.

#include <string>
#include <vector>

struct ProgramState;

// Regular files whose names match `pattern` (wildcards * and ?, case
// ignored), upper-cased and sorted by name. Names that only differ in case
// (africa.ks1, AFRICA.KS1) are kept as they are, so that each file is
// listed once under a name that loads it and no other.
int CountFiles(const std::string& pattern);
std::vector<std::string> FindFiles(const std::string& pattern);

// The full-screen list; loads the chosen file and updates `currentName`
// when the load succeeded. Ends the program when no map file exists.
void SelectMapFile(ProgramState& s, std::string& currentName);
