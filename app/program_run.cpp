#include "app/program_run.h"

#include "screen/display.h"
#include "shell/program.h"

std::string MapArgument(int argc, char** argv, int first)
{
    std::string text;
    for (int i = first; i < argc; ++i) {
        if (!text.empty()) text += ' ';
        text += argv[i];
    }
    return text;
}

int RunViewer(Screen& screen, const std::string& mapArgument, const StartView& start)
{
    try {
        ProgramHooks hooks;
        hooks.startView = start;
        return RunProgram(screen, mapArgument, hooks);
    } catch (const ProgramExit& exit) {
        return exit.status;
    }
}
