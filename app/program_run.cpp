#include "app/program_run.h"

#include <csignal>
#include <stdexcept>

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

int RunViewer(Screen& screen, const std::string& mapArgument, const ProgramHooks& hooks)
{
    // A file size limit must not end the program in the middle of Save!:
    // the write then fails with EFBIG, which the program reports.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
    try {
        return RunProgram(screen, mapArgument, hooks);
    } catch (const ProgramExit& exit) {
        return exit.status;
    }
}

bool EnterWorkFolder(const DataFolderPlaces& places)
{
    const auto folder = ChooseDataFolder(places);
    if (!folder) return false;
    if (const auto problem = EnterDataFolder(*folder)) throw std::runtime_error(*problem);
    return true;
}
