#pragma once
// Which folder the program works in. Every data file and KESTRAN.CFG is
// read from and written to the current folder, so the choice is made once
// at start, before anything is read: a folder that holds map files is used
// as it is; otherwise the per-user folder, filled from the installed data
// that lies at ../share/kestran beside the program's bin/ (so an unpacked
// package works under any root).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The candidate folders; an empty path is a folder that cannot be named.
struct DataFolderPlaces {
    std::filesystem::path working;    // the folder the program was started in
    std::filesystem::path installed;  // the data installed with the program
    std::filesystem::path perUser;    // $XDG_DATA_HOME/kestran
};

struct DataFolder {
    std::filesystem::path path;
    std::filesystem::path fillFrom;  // copied into `path` before use; empty for none
};

// $XDG_DATA_HOME/kestran, or ~/.local/share/kestran when the variable is
// unset or not absolute (as the XDG base directory rules ask); empty
// without either. Null pointers stand for unset variables.
std::filesystem::path PerUserDataFolder(const char* xdgDataHome, const char* home);

// ../share/kestran beside the folder that holds `executable`.
std::filesystem::path InstalledDataFolder(const std::filesystem::path& executable);

// The places of this process: its current folder, its executable and its
// environment.
DataFolderPlaces CurrentDataFolderPlaces();

// Whether `folder` holds a map file (*.ks1, case ignored).
bool HoldsMapFiles(const std::filesystem::path& folder);

// Nothing when no folder has map files, nor installed data to fill one.
std::optional<DataFolder> ChooseDataFolder(const DataFolderPlaces& places);

// What entering a folder came to: `problem` says why the run cannot work
// there; `notes` are for the user to read once each (a file of the user's
// kept though another version is installed, a fill that failed but left a
// folder the run can use).
struct FolderEntry {
    std::optional<std::string> problem;
    std::vector<std::string> notes;
};

// Makes the folder, removes the temporary files killed runs left there,
// fills it and makes it the current folder. The fill copies an installed
// file in when the folder lacks it, or when the installed file changed
// since the copy the folder holds was made and that copy is still as the
// fill left it (mapdata/fill_manifest.h); whatever else is there is the
// user's and stays.
FolderEntry EnterDataFolder(const DataFolder& folder);

// One paragraph for --help: which folder a run would work in, and why.
std::string DataFolderHelp(const DataFolderPlaces& places);

// What to do when no folder has map files: start in a folder that holds
// them, or put them into the per-user folder.
std::string MissingDataText(const DataFolderPlaces& places);
