/*
 * Decides which folder the program works in, prepares it and moves the process there.
 * CurrentDataFolderPlaces collects the candidates, ChooseDataFolder picks one by looking at their
 * contents without changing anything on disk, and EnterDataFolder then creates, fills and enters
 * it. The places must be collected before entering, because the working candidate is the process's
 * current folder at that moment. The help text runs the same choice, so it describes what a start
 * would do.
 */
#include "mapdata/data_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "mapdata/data_file.h"

namespace fs = std::filesystem;

namespace {

constexpr char kFolderName[] = "kestran";

bool IsRegular(const fs::path& p)
{
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Size and time decide: the installed files change only when the package
// does, and a copy is given the time of its original.
bool IsCopyOf(const fs::path& copy, const fs::path& original)
{
    if (!IsRegular(copy)) return false;
    std::error_code ec;
    const auto size = fs::file_size(copy, ec);
    // The operands run left to right, so the first test of ec covers the copy's size and the last
    // one the original's.
    if (ec || size != fs::file_size(original, ec) || ec) return false;
    const auto time = fs::last_write_time(copy, ec);
    return !ec && time == fs::last_write_time(original, ec) && !ec;
}

// Through a file of this process beside the target and a rename, so that
// another run starting at the same time never reads half a file.
std::optional<std::string> CopyIn(const fs::path& original, const fs::path& target)
{
    // The process id keeps two runs from writing the same temporary file, and staying in the
    // target's folder lets the rename replace the target in one step.
    const fs::path temporary = target.string() + ".new" + std::to_string(::getpid());
    std::error_code ec;
    fs::copy_file(original, temporary, fs::copy_options::overwrite_existing, ec);
    // Each step runs only while ec is clear, so the first failure skips the rest and supplies the
    // message below.
    const auto time = ec ? fs::file_time_type() : fs::last_write_time(original, ec);
    // Without the original's time, IsCopyOf would see a difference at the next start and copy the
    // file again.
    if (!ec) fs::last_write_time(temporary, time, ec);
    if (!ec) fs::rename(temporary, target, ec);
    if (!ec) return std::nullopt;
    // A separate code for the clean-up keeps the reason in ec for the message.
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return "cannot copy " + original.string() + " to " + target.string() + ": " + ec.message();
}

// Works on the top level of `from` only and stops at the first problem, leaving files already
// copied in place. A file in `folder` that shares an installed name but differs in size or time is
// replaced; files with other names are not touched.
std::optional<std::string> Fill(const fs::path& folder, const fs::path& from)
{
    std::error_code ec;
    fs::directory_iterator it(from, ec);
    if (ec) return "cannot read " + from.string() + ": " + ec.message();
    for (const auto& entry : it) {
        if (!IsRegular(entry.path())) continue;
        const fs::path target = folder / entry.path().filename();
        if (IsCopyOf(target, entry.path())) continue;
        if (auto problem = CopyIn(entry.path(), target)) return problem;
    }
    return std::nullopt;
}

}  // namespace

fs::path PerUserDataFolder(const char* xdgDataHome, const char* home)
{
    // An empty or relative value is not absolute and falls through to the home folder; "/data"
    // gives /data/kestran.
    if (xdgDataHome && fs::path(xdgDataHome).is_absolute()) return fs::path(xdgDataHome) / kFolderName;
    if (home && *home) return fs::path(home) / ".local" / "share" / kFolderName;
    return {};
}

fs::path InstalledDataFolder(const fs::path& executable)
{
    if (!executable.has_parent_path()) return {};
    // Works on the text of the path alone: /opt/k/bin/prog gives /opt/k/share/kestran, whether or
    // not that folder exists.
    return (executable.parent_path() / ".." / "share" / kFolderName).lexically_normal();
}

DataFolderPlaces CurrentDataFolderPlaces()
{
    DataFolderPlaces places;
    std::error_code ec;
    places.working = fs::current_path(ec);
    // On Linux this link names the running executable, however it was started. If it cannot be
    // read, the installed place stays empty.
    const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) places.installed = InstalledDataFolder(executable);
    places.perUser = PerUserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    return places;
}

bool HoldsMapFiles(const fs::path& folder)
{
    // An empty path marks a place that could not be named, so callers need not test for it first.
    if (folder.empty()) return false;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return false;
    for (const auto& entry : it)
        if (MatchesPattern(entry.path().filename().string(), "*.ks1") && IsRegular(entry.path())) return true;
    return false;
}

std::optional<DataFolder> ChooseDataFolder(const DataFolderPlaces& places)
{
    // With fillFrom empty, EnterDataFolder copies nothing into a folder that already has its own
    // maps.
    if (HoldsMapFiles(places.working)) return DataFolder{places.working, {}};
    if (places.perUser.empty()) return std::nullopt;
    // Installed under the per-user prefix (~/.local), the data is already there.
    const bool installedApart = places.installed.lexically_normal() != places.perUser.lexically_normal();
    // Installed data is tried before the per-user folder's own contents, so every start that gets
    // this far brings outdated copies up to date.
    if (installedApart && HoldsMapFiles(places.installed)) return DataFolder{places.perUser, places.installed};
    if (HoldsMapFiles(places.perUser)) return DataFolder{places.perUser, {}};
    return std::nullopt;
}

// The folder must exist before it is filled, and it is entered last: relative paths still resolve
// from the starting folder while copying, and a failure leaves the current folder unchanged.
std::optional<std::string> EnterDataFolder(const DataFolder& folder)
{
    std::error_code ec;
    fs::create_directories(folder.path, ec);
    if (ec) return "cannot make " + folder.path.string() + ": " + ec.message();
    if (!folder.fillFrom.empty())
        if (auto problem = Fill(folder.path, folder.fillFrom)) return problem;
    fs::current_path(folder.path, ec);
    if (ec) return "cannot work in " + folder.path.string() + ": " + ec.message();
    return std::nullopt;
}

std::string DataFolderHelp(const DataFolderPlaces& places)
{
    const auto folder = ChooseDataFolder(places);
    if (!folder) return MissingDataText(places);
    if (folder->path == places.working)
        return "Here it works in the current folder, " + places.working.string() + ", which holds map files.\n";
    std::string text = "Here it works in the per-user folder, " + folder->path.string() + ",\n";
    if (!folder->fillFrom.empty()) text += "filled from " + folder->fillFrom.string() + ",\n";
    return text + "as the current folder holds no map files.\n";
}

std::string MissingDataText(const DataFolderPlaces& places)
{
    std::string text = "There are no map files (*.ks1) in the current folder, " + places.working.string();
    text += places.installed.empty() ? std::string(",\nand no installed data.\n")
                                     : ",\nnor in the installed data, " + places.installed.string() + ".\n";
    text += "Start the program in a folder that holds them, such as data/ of the source tree";
    // With no per-user folder to suggest, the advice ends after the first way out.
    if (places.perUser.empty()) return text + ".\n";
    return text + ",\nor copy them into " + places.perUser.string() + ".\n";
}
