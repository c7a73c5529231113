// kestran: the viewer in a window. The command line, taken whole, names the
// map file to load; only "--help" and "--version" on their own are answered
// instead, and a leading "--utc TIME" fixes the time the night side shows.

#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "app/licence_notice.h"
#include "app/program_run.h"
#include "app/utc_option.h"
#include "screen/display.h"
#include "screen/sdl_window_backend.h"
#include "screen/text_dump.h"

namespace {

constexpr std::string_view kUsage =
    "usage: kestran [--utc YYYY-MM-DDTHH:MM:SSZ] [MAPFILE]\n"
    "Shows the globe in a window. It works in the folder it is started in when that\n"
    "holds map files (*.ks1), else in its per-user folder ($XDG_DATA_HOME/kestran),\n"
    "filled from the installed data; Save! writes KESTRAN.CFG there.\n"
    "  MAPFILE     the map file to load, e.g. europe.ks1 (default: the map saved in\n"
    "              KESTRAN.CFG, else world50a.ks1); the whole command line is taken\n"
    "              as one file name, and the list of map files is shown when it\n"
    "              names no single file\n"
    "  --utc TIME  the night side (key N) shows this moment instead of the\n"
    "              system clock's, e.g. --utc 2025-06-21T12:00:00Z\n"
    "  --help      print this text\n"
    "  --version   print the version\n"
    "Keys: arrows and Tab turn the globe, + and - zoom, Enter draws the map,\n"
    "Esc or / opens the menu.\n";

}  // namespace

int main(int argc, char** argv)
{
    ProgramHooks hooks;
    int first = 1;
    if (argc > 1 && std::string_view(argv[1]) == "--utc") {
        const std::optional<int64_t> utc = argc > 2 ? ParseUtcText(argv[2]) : std::nullopt;
        if (!utc) {
            std::cerr << "kestran: --utc needs a time like 2025-06-21T12:00:00Z\n" << kUsage;
            return 2;
        }
        hooks.utcNow = [t = *utc] { return t; };
        first = 3;
    }
    const std::string mapArgument = MapArgument(argc, argv, first);
    const DataFolderPlaces places = CurrentDataFolderPlaces();
    switch (ReadCommandLine(mapArgument)) {
    case CommandLineRequest::Help:
        std::cout << kUsage << DataFolderHelp(places);
        return 0;
    case CommandLineRequest::Version:
        std::cout << "kestran " KESTRAN_VERSION "\n" << kLicenceNotice;
        return 0;
    case CommandLineRequest::Run:
        break;
    }
    std::string error;
    auto backend = SdlWindowBackend::Open(error);
    if (!backend) {
        std::cerr << "kestran: " << error << "\n";
        return 1;
    }
    Screen screen(*backend);
    int status = 0;
    bool hasMapFiles = true;
    try {
        hasMapFiles = EnterWorkFolder(places);
        status = RunViewer(screen, mapArgument, hooks);
    } catch (const std::exception& e) {
        std::cerr << "kestran: " << e.what() << "\n";
        status = 1;
    }
    backend.reset();  // the window closes before the terminal text appears
    std::cout << ClosingText(screen) << std::flush;
    if (!hasMapFiles) std::cerr << MissingDataText(places);
    return status;
}
