// kestran: the viewer in a window. After the start options the command
// line, taken whole, names the map file to load; only "--help" and
// "--version" (or -h, -v) on their own are answered instead.

#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "app/program_run.h"
#include "screen/display.h"
#include "screen/sdl_window_backend.h"
#include "screen/text_dump.h"

namespace {

constexpr std::string_view kUsage =
    "usage: kestran [--at LAT,LON[,MAG]] [--find NAME] [MAPFILE]\n"
    "Shows the globe in a window. Run it in the folder that holds the data files\n"
    "(*.ks1 maps, index.1ks, namecode.1ks, ...); Save! writes KESTRAN.CFG there.\n"
    "  MAPFILE     the map file to load, e.g. europe.ks1 (default: the map saved in\n"
    "              KESTRAN.CFG, else world50a.ks1); the whole command line is taken\n"
    "              as one file name, and the list of map files is shown when it\n"
    "              names no single file\n"
    "  --at LAT,LON[,MAG]  start centred on that latitude and longitude (degrees,\n"
    "              north and east positive), at that magnification\n"
    "  --find NAME start centred on the first place the name search finds\n"
    "  --          ends the options, for a map name that starts with --\n"
    "  -h, --help     print this text\n"
    "  -v, --version  print the version\n"
    "Keys: arrows and Tab turn the globe, + and - zoom, Enter draws the map,\n"
    "Esc or / opens the menu, F1 shows all keys; the mouse wheel zooms, a drag\n"
    "turns the globe, a double-click centres the point clicked on.\n";

// The start options before the map name; exits with the usage on a bad one.
int ReadStartOptions(int argc, char** argv, StartView& start)
{
    int i = 1;
    for (; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") return i + 1;
        if (arg != "--at" && arg != "--find") break;
        if (i + 1 >= argc || (arg == "--at" && !ReadAtValue(argv[i + 1], start))) {
            std::cerr << "kestran: " << arg << " needs " << (arg == "--at" ? "LAT,LON[,MAG]" : "a name")
                      << "\n" << kUsage;
            std::exit(2);
        }
        if (arg == "--find") start.placeName = argv[i + 1];
        ++i;
    }
    return i;
}

}  // namespace

int main(int argc, char** argv)
{
    StartView start;
    const std::string mapArgument = MapArgument(argc, argv, ReadStartOptions(argc, argv, start));
    switch (ReadCommandLine(MapArgument(argc, argv, 1))) {
    case CommandLineRequest::Help:
        std::cout << kUsage;
        return 0;
    case CommandLineRequest::Version:
        std::cout << "kestran " KESTRAN_VERSION "\n";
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
    try {
        status = RunViewer(screen, mapArgument, start);
    } catch (const std::exception& e) {
        std::cerr << "kestran: " << e.what() << "\n";
        status = 1;
    }
    backend.reset();  // the window closes before the terminal text appears
    std::cout << ClosingText(screen) << std::flush;
    return status;
}
