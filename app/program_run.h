#pragma once
// What both programs do around the viewer: take the command line as a map
// name, run the program to its end, and report how it ended.

#include <string>

#include "mapdata/data_folder.h"
#include "shell/program.h"

class Screen;

// The arguments from `first` on, joined by single spaces: the command line
// is one text taken whole as a map file name.
std::string MapArgument(int argc, char** argv, int first);

// Runs the viewer until it ends and returns its exit status. Exceptions
// other than the program's own end propagate.
int RunViewer(Screen& screen, const std::string& mapArgument, const ProgramHooks& hooks = {});

// Chooses the folder the run works in and makes it the current one. False
// when no folder holds map files: the run then stays where it was started,
// and the program reports the empty list of map files itself. Throws
// std::runtime_error when the chosen folder cannot be made, filled or
// entered.
bool EnterWorkFolder(const DataFolderPlaces& places);
