#pragma once
// What both programs do around the viewer: take the command line as a map
// name, run the program to its end, and report how it ended.

#include <string>

#include "shell/program.h"

class Screen;

// The arguments from `first` on, joined by single spaces: the command line
// is one text taken whole as a map file name.
std::string MapArgument(int argc, char** argv, int first);

// Runs the viewer until it ends and returns its exit status. Exceptions
// other than the program's own end propagate.
int RunViewer(Screen& screen, const std::string& mapArgument, const ProgramHooks& hooks = {});

// SIGXFSZ ignored: a write beyond the file size limit fails with EFBIG,
// which the program reports, instead of ending the process.
void IgnoreFileSizeSignal();
