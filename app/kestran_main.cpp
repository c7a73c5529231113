// kestran: the viewer in a window. After the start options (--utc, --at,
// --find) the command line, taken whole, names the map file to load; only
// "--help" and "--version" (or -h, -v) on their own are answered instead.

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/licence_notice.h"
#include "app/program_help.h"
#include "app/program_run.h"
#include "app/utc_option.h"
#include "app/work_folder.h"
#include "screen/display.h"
#include "screen/text_dump.h"
#include "screen/window/sdl_window_backend.h"

namespace {

[[noreturn]] void BadOption(std::string_view option, std::string_view needs)
{
    std::cerr << "kestran: " << option << " needs " << needs << "\n" << ShortUsageText(ViewerHelp());
    std::exit(2);
}

// The start options before the map name; returns the index of the first
// argument after them. Exits with the usage on a bad one.
int ReadStartOptions(int argc, char** argv, ProgramHooks& hooks)
{
    // With "--at 10,20 europe.ks1" i goes from 1 to 3, where the map name ends the loop and 3 is
    // returned. With options alone the result is argc, which gives an empty map name.
    int i = 1;
    for (; i < argc; i += 2) {  // each option takes the argument after it
        const std::string_view arg = argv[i];
        if (arg == "--") return i + 1;
        if (arg != "--at" && arg != "--find" && arg != "--utc") break;
        // Null when the option stands last; each branch tests for that before it reads the value.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--utc") {
            const std::optional<int64_t> utc = value ? ParseUtcText(value) : std::nullopt;
            if (!utc) BadOption(arg, "a time like 2025-06-21T12:00:00Z");
            // The hook keeps its own copy of the number, because utc ends with this pass of the
            // loop while hooks lives on in the caller.
            hooks.utcNow = [t = *utc] { return t; };
        } else if (arg == "--at") {
            if (!value || !ReadAtValue(value, hooks.startView)) BadOption(arg, "LAT,LON[,MAG]");
        } else {
            if (!value) BadOption(arg, "a name");
            hooks.startView.placeName = value;
        }
    }
    return i;
}

}  // namespace

int main(int argc, char** argv)
{
    ProgramHooks hooks;
    const std::string mapArgument = MapArgument(argc, argv, ReadStartOptions(argc, argv, hooks));
    const DataFolderPlaces places = CurrentDataFolderPlaces();
    switch (ReadCommandLine(MapArgument(argc, argv, 1))) {
    case CommandLineRequest::Help:
        std::cout << UsageText(ViewerHelp()) << DataFolderHelp(places);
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
        std::vector<std::string> notes;
        hasMapFiles = EnterWorkFolder(places, notes);
        for (const auto& note : notes) std::cerr << "kestran: " << note << "\n";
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
