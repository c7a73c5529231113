// Writes the starting inputs of fuzz_settings_text: the default file and one
// with every value changed, under <root>/settings_text/.

#include <filesystem>
#include <fstream>

#include "settings/settings_text.h"

// The one argument is the root folder; with none or more the program ends with status 2 before it
// makes a folder.
int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "settings_text";
    std::filesystem::create_directories(dir);
    Settings changed;
    changed.mapFileName = "europe.ks1";
    changed.rotateSetting = changed.scaleOn = changed.gridLabelsOn = changed.starsOn = true;
    changed.gridOn = changed.gridAuto = false;
    changed.rotateIncrement = 2.5f;
    changed.latSpacing = 15;
    changed.lonSpacing = 7.5f;
    changed.magnification = 2.75f;
    changed.spinAngle = -1.25f;
    // Eight different colours inside 0 to 63, the range the fuzz target checks, with the top value
    // 63 among them.
    changed.classColour = {9, 18, 27, 36, 45, 54, 63, 7};
    // Each stream is a temporary, so its file is flushed and closed when the statement ends.
    std::ofstream(dir / "default.cfg", std::ios::binary) << SettingsText(Settings{});
    std::ofstream(dir / "changed.cfg", std::ios::binary) << SettingsText(changed);
    return 0;
}
