// kestran: the viewer in a window. The command line, taken whole, names the
// map file to load; only "--help" and "--version" on their own are answered
// instead.

#include <iostream>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "app/licence_notice.h"
#include "app/program_run.h"
#include "screen/display.h"
#include "screen/sdl_window_backend.h"
#include "screen/text_dump.h"

namespace {

constexpr std::string_view kUsage =
    "usage: kestran [MAPFILE]\n"
    "Shows the globe in a window. It works in the folder it is started in when that\n"
    "holds map files (*.ks1), else in its per-user folder ($XDG_DATA_HOME/kestran),\n"
    "filled from the installed data; Save! writes KESTRAN.CFG there.\n"
    "  MAPFILE     the map file to load, e.g. europe.ks1 (default: the map saved in\n"
    "              KESTRAN.CFG, else world50a.ks1); the whole command line is taken\n"
    "              as one file name, and the list of map files is shown when it\n"
    "              names no single file\n"
    "  --help      print this text\n"
    "  --version   print the version\n"
    "Keys: arrows and Tab turn the globe, + and - zoom, Enter draws the map,\n"
    "Esc or / opens the menu.\n";

}  // namespace

int main(int argc, char** argv)
{
    const std::string mapArgument = MapArgument(argc, argv, 1);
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
        status = RunViewer(screen, mapArgument);
    } catch (const std::exception& e) {
        std::cerr << "kestran: " << e.what() << "\n";
        status = 1;
    }
    backend.reset();  // the window closes before the terminal text appears
    std::cout << ClosingText(screen) << std::flush;
    if (!hasMapFiles) std::cerr << MissingDataText(places);
    return status;
}
