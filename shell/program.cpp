/*
 * Builds the program state on the given screen, runs start-up and the main loop, and turns the
 * exceptions that end a run into an exit status.
 */
#include "shell/program.h"

#include "screen/display.h"
#include "shell/key_help.h"
#include "shell/main_loop.h"
#include "shell/program_state.h"
#include "shell/startup.h"
#include "shell/welcome_screens.h"

int RunProgram(Screen& screen, const std::string& mapArgument, const ProgramHooks& hooks)
{
    screen.SetHelpRows(HelpScreenRows());
    try {
        // Local to the try block, so the state is already destroyed when a handler runs.
        ProgramState s(screen);
        // Hooks are installed before RunStartup so that they are in place during start-up.
        if (hooks.freeMemory) s.store.freeMemory = hooks.freeMemory;
        if (hooks.utcNow) s.scene.utcNow = hooks.utcNow;
        RunStartup(s, mapArgument, hooks.startView);
        RunMainLoop(s);
    } catch (const ProgramExit& exit) {
        return exit.status;
    } catch (const StopRequest&) {
        ShowGoodbye(screen);
        return 0;
    }
}
