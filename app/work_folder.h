#pragma once
// Where the desktop programs work: the folder chosen and, when it is the
// per-user folder, filled from the installed data (mapdata/data_folder.h).

#include <string>
#include <vector>

#include "mapdata/data_folder.h"

// Chooses the folder the run works in and makes it the current one. False
// when no folder holds map files: the run then stays where it was started,
// and the program reports the empty list of map files itself. Throws
// std::runtime_error when the chosen folder cannot be made or entered, or
// a fill fails and leaves it no map file to use. What the user should read
// once (a fill that failed but left a usable folder, a file of the user's
// kept) goes into `notes`.
bool EnterWorkFolder(const DataFolderPlaces& places, std::vector<std::string>& notes);
