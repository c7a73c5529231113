#include "app/program_run.h"

#include <csignal>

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

void IgnoreFileSizeSignal()
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
}

int RunViewer(Screen& screen, const std::string& mapArgument, const ProgramHooks& hooks)
{
    // A file size limit must not end the program in the middle of Save!:
    // the write then fails with EFBIG, which the program reports.
    IgnoreFileSizeSignal();
    try {
        return RunProgram(screen, mapArgument, hooks);
    } catch (const ProgramExit& exit) {
        return exit.status;
    }
}
