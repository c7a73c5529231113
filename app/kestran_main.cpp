// kestran: the viewer in a window. The command line, taken whole, names the
// map file to load.

#include <iostream>
#include <string>

#include "app/program_run.h"
#include "screen/display.h"
#include "screen/sdl_window_backend.h"
#include "screen/text_dump.h"

int main(int argc, char** argv)
{
    const std::string mapArgument = MapArgument(argc, argv, 1);
    std::string error;
    auto backend = SdlWindowBackend::Open(error);
    if (!backend) {
        std::cerr << "kestran: " << error << "\n";
        return 1;
    }
    Screen screen(*backend);
    int status = 0;
    try {
        status = RunViewer(screen, mapArgument);
    } catch (const std::exception& e) {
        std::cerr << "kestran: " << e.what() << "\n";
        status = 1;
    }
    backend.reset();  // the window closes before the terminal text appears
    std::cout << ClosingText(screen) << std::flush;
    return status;
}
