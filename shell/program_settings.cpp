/*
 * Moves the saved values between the settings record and the program state. SettingsOf and
 * ApplySettings mirror each other field by field, so a new setting has to be added to both or it
 * is lost between a save and the next start. Loading applies either the file's values or the
 * defaults, and saving writes a record freshly taken from the state.
 */
#include "shell/program_settings.h"

#include "settings/settings_file.h"
#include "shell/program_state.h"
#include "view/view_aim.h"

Settings SettingsOf(const ProgramState& s)
{
    Settings out;
    out.mapFileName = s.mapFileName;
    out.rotateSetting = s.rotateSetting;
    out.rotateIncrement = s.rotateIncrement;
    out.scaleOn = s.scene.scaleOn;
    out.gridOn = s.scene.gridOn;
    out.gridAuto = s.scene.gridAuto;
    out.gridLabelsOn = s.scene.gridLabelsOn;
    out.latSpacing = s.scene.latSpacing;
    out.lonSpacing = s.scene.lonSpacing;
    out.starsOn = s.scene.starsOn;
    out.magnification = s.scene.view.magnification;
    out.spinAngle = s.scene.view.spinAngle;
    out.twistAngle = s.scene.view.twistAngle;
    out.tiltAngle = s.scene.view.tiltAngle;
    // The state numbers classes from 1 and the record from 0: class 1 is saved at index 0, and the
    // state's slot 0 is not saved.
    for (size_t i = 0; i < out.classColour.size(); ++i) out.classColour[i] = s.classColour[i + 1];
    out.mountainsOn = s.scene.mountainsOn;
    out.citiesOn = s.scene.citiesOn;
    out.namesOn = s.scene.namesOn;
    return out;
}

void ApplySettings(const Settings& in, ProgramState& s)
{
    s.mapFileName = in.mapFileName;
    s.rotateSetting = in.rotateSetting;
    s.rotateIncrement = in.rotateIncrement;
    s.scene.scaleOn = in.scaleOn;
    s.scene.gridOn = in.gridOn;
    s.scene.gridAuto = in.gridAuto;
    s.scene.gridLabelsOn = in.gridLabelsOn;
    s.scene.latSpacing = in.latSpacing;
    s.scene.lonSpacing = in.lonSpacing;
    s.scene.starsOn = in.starsOn;
    s.scene.view.magnification = in.magnification;
    s.scene.view.spinAngle = in.spinAngle;
    s.scene.view.twistAngle = in.twistAngle;
    s.scene.view.tiltAngle = in.tiltAngle;
    for (size_t i = 0; i < in.classColour.size(); ++i) s.classColour[i + 1] = in.classColour[i];
    s.scene.mountainsOn = in.mountainsOn;
    s.scene.citiesOn = in.citiesOn;
    s.scene.namesOn = in.namesOn;
    // The centre longitude is not in the record, so it is worked out from the spin.
    s.scene.view.centreLon = CentreLonFromSpin(in.spinAngle);
}

void ApplyDefaultSettings(ProgramState& s)
{
    // ApplySettings overwrites every setting, so these two are kept aside and put back.
    const bool scaleOn = s.scene.scaleOn;
    const bool starsOn = s.scene.starsOn;
    ApplySettings(Settings{}, s);
    s.scene.scaleOn = scaleOn;
    s.scene.starsOn = starsOn;
    // Has to follow ApplySettings, which would otherwise overwrite the angles with the defaults.
    FaceLatitude(s.scene.view, 30);
    FaceLongitude(s.scene.view, -90);
}

void LoadSettings(ProgramState& s)
{
    const SettingsFileReading reading = ReadSettingsFile();
    // The note is kept whether or not the file gave usable settings.
    s.settingsNote = reading.note;
    if (reading.settings)
        ApplySettings(*reading.settings, s);
    else
        ApplyDefaultSettings(s);
}

int SaveSettings(const ProgramState& s, bool* ownerKept) { return WriteSettingsFile(SettingsOf(s), ownerKept); }
