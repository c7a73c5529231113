#include "shell/program.h"

#include "screen/display.h"
#include "shell/main_loop.h"
#include "shell/program_state.h"
#include "shell/startup.h"

int RunProgram(Screen& screen, const std::string& mapArgument, const ProgramHooks& hooks)
{
    try {
        ProgramState s(screen);
        if (hooks.freeMemory) s.freeMemory = hooks.freeMemory;
        RunStartup(s, mapArgument, hooks.startView);
        RunMainLoop(s);
    } catch (const ProgramExit& exit) {
        return exit.status;
    }
}
