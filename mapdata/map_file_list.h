#pragma once
// The map files of the current directory.

#include <string>
#include <vector>

// Regular files whose names match `pattern` (wildcards * and ?, case
// ignored), upper-cased and sorted by name. Names that only differ in case
// (africa.ks1, AFRICA.KS1) are kept as they are, so that each file is
// listed once under a name that loads it and no other.
int CountFiles(const std::string& pattern);
std::vector<std::string> FindFiles(const std::string& pattern);

// Where `files` (as FindFiles gives them) list the file `name`: under its
// own spelling or in upper case. files.end() when they do not.
std::vector<std::string>::const_iterator FindListed(const std::vector<std::string>& files, const std::string& name);
