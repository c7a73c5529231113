#include "shell/program_settings.h"

#include "geometry/fixed_math.h"
#include "settings/settings_file.h"
#include "shell/program_state.h"

Settings SettingsOf(const ProgramState& s)
{
    Settings out;
    out.mapFileName = s.mapFileName;
    out.rotateSetting = s.rotateSetting;
    out.rotateIncrement = s.rotateIncrement;
    out.scaleOn = s.scaleOn;
    out.gridOn = s.gridOn;
    out.gridAuto = s.gridAuto;
    out.gridLabelsOn = s.gridLabelsOn;
    out.latSpacing = s.latSpacing;
    out.lonSpacing = s.lonSpacing;
    out.starsOn = s.starsOn;
    out.magnification = s.view.magnification;
    out.spinAngle = s.view.spinAngle;
    out.twistAngle = s.view.twistAngle;
    out.tiltAngle = s.view.tiltAngle;
    for (size_t i = 0; i < out.classColour.size(); ++i) out.classColour[i] = s.classColour[i + 1];
    out.mountainsOn = s.mountainsOn;
    out.citiesOn = s.citiesOn;
    out.namesOn = s.namesOn;
    return out;
}

void ApplySettings(const Settings& in, ProgramState& s)
{
    s.mapFileName = in.mapFileName;
    s.rotateSetting = in.rotateSetting;
    s.rotateIncrement = in.rotateIncrement;
    s.scaleOn = in.scaleOn;
    s.gridOn = in.gridOn;
    s.gridAuto = in.gridAuto;
    s.gridLabelsOn = in.gridLabelsOn;
    s.latSpacing = in.latSpacing;
    s.lonSpacing = in.lonSpacing;
    s.starsOn = in.starsOn;
    s.view.magnification = in.magnification;
    s.view.spinAngle = in.spinAngle;
    s.view.twistAngle = in.twistAngle;
    s.view.tiltAngle = in.tiltAngle;
    for (size_t i = 0; i < in.classColour.size(); ++i) s.classColour[i + 1] = in.classColour[i];
    s.mountainsOn = in.mountainsOn;
    s.citiesOn = in.citiesOn;
    s.namesOn = in.namesOn;
    s.view.centreLon = CentreLonFromSpin(in.spinAngle);
}

void ApplyDefaultSettings(ProgramState& s)
{
    const bool scaleOn = s.scaleOn;
    const bool starsOn = s.starsOn;
    ApplySettings(Settings{}, s);
    s.scaleOn = scaleOn;
    s.starsOn = starsOn;
    s.view.centreLat = 30;
    s.view.centreLon = -90;
    s.view.tiltAngle = -30 * kDegToRadF;
    s.view.spinAngle = 90 * kDegToRadF;
}

void LoadSettings(ProgramState& s)
{
    const SettingsFileReading reading = ReadSettingsFile();
    s.settingsNote = reading.note;
    if (reading.settings)
        ApplySettings(*reading.settings, s);
    else
        ApplyDefaultSettings(s);
}

int SaveSettings(const ProgramState& s, bool* ownerKept) { return WriteSettingsFile(SettingsOf(s), ownerKept); }
