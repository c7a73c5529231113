/*
 * Decides which folder holds the map files for a run, brings a per-user folder up to date from the
 * installed data and makes it the current directory. CurrentDataFolderPlaces gathers the
 * candidates, ChooseDataFolder picks one, and EnterDataFolder creates, tidies, fills and enters
 * it. The fill compares each installed file with a manifest kept in the folder, which records the
 * installed version last dealt with and the checksum of the copy made. That record is what tells
 * an untouched copy, which may be replaced, from a file of the user's, which is kept.
 */
#include "mapdata/data_folder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "mapdata/data_file.h"
#include "mapdata/fill_manifest.h"
#include "mapdata/temporary_file.h"

namespace fs = std::filesystem;

namespace {

constexpr char kFolderName[] = "kestran";
constexpr size_t kCopyChunkBytes = 64 * 1024;

bool IsRegular(const fs::path& p)
{
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// The version of an installed file: its size and time.
struct Version {
    uint64_t sizeBytes = 0;
    int64_t timeNs = 0;
    bool operator==(const Version&) const = default;
};

// Widened to 64 bits before multiplying; 2 s and 5 ns become 2000000005.
int64_t TimeNs(const struct stat& st) { return int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec; }

Version VersionOf(const struct stat& st) { return {static_cast<uint64_t>(st.st_size), TimeNs(st)}; }

// The installed version a record was made for, in the form StepFor compares with the file now
// installed.
Version VersionOf(const FillRecord& record) { return {record.sizeBytes, record.timeNs}; }

// Reads `in` to its end, into `out` when there is one; the checksum of
// what was read, or the errno of the step that failed.
int Stream(int in, int out, uint32_t& crc)
{
    std::vector<unsigned char> buffer(kCopyChunkBytes);
    // With a null buffer zlib returns the starting value of the checksum.
    uLong sum = crc32(0L, Z_NULL, 0);
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        // A signal that interrupts the read before any data arrives is no failure; the read is
        // tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) break;
        sum = crc32(sum, buffer.data(), static_cast<uInt>(n));
        // A negative `out` means checksum only, as Checksum uses it.
        if (out >= 0)
            if (const int error = WriteAll(out, {reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(n)}))
                return error;
    }
    // Set only when the whole input was read, so after an error the caller's value is unchanged.
    crc = static_cast<uint32_t>(sum);
    return 0;
}

// The checksum of a regular file, read without following a link.
std::optional<uint32_t> Checksum(const fs::path& path)
{
    // O_NONBLOCK keeps the open from hanging on a named pipe, which the S_ISREG test then turns
    // away. The test uses the open descriptor, so it judges the very file that is read.
    const OpenFile file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st;
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    uint32_t crc = 0;
    if (Stream(file.fd, -1, crc) != 0) return std::nullopt;
    return crc;
}

// Fills the open temporary file with the original and gives it the
// original's time and the usual permissions for the user.
int FillCopy(int in, int out, const struct stat& original, uint32_t& crc)
{
    // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives the
    // copy mode 0644, whatever mode the temporary file was made with.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(out, 0666 & ~mask) != 0) return errno;
    if (const int error = Stream(in, out, crc)) return error;
    // Must follow the writing, which would set the modification time anew. The access time is left
    // alone.
    const struct timespec times[2] = {{0, UTIME_OMIT}, original.st_mtim};
    if (::futimens(out, times) != 0) return errno;
    return 0;
}

// A checksum means the copy is in place; without one, `problem` says why not.
struct Copied {
    std::optional<uint32_t> crc;
    std::string problem;
};

// Through a file of this run's own beside the target and a rename, so that
// another run starting at the same time never reads half a file, and a
// link planted under any name is never written through.
Copied CopyIn(const fs::path& original, const fs::path& target, struct stat& originalStat)
{
    const auto failed = [&](int error) {
        return Copied{std::nullopt,
                      "cannot copy " + original.string() + " to " + target.string() + ": " + WriteFailureText(error)};
    };
    // Links are followed here, unlike in Checksum: the installed data may consist of links, and
    // Fill looks at them with stat too.
    const OpenFile in(::open(original.c_str(), O_RDONLY | O_CLOEXEC));
    // Refreshes the caller's stat from the opened file, so the version recorded later belongs to
    // the file that was copied.
    if (in.fd < 0 || ::fstat(in.fd, &originalStat) != 0) return failed(errno);
    TemporaryFile temporary = MakeTemporaryBeside(target.string());
    if (temporary.fd < 0) return failed(temporary.error);
    uint32_t crc = 0;
    int error = FillCopy(in.fd, temporary.fd, originalStat, crc);
    // Some file systems report a failed write only on close, so this has to succeed before the
    // rename. The first error is the one kept.
    if (::close(temporary.fd) != 0 && error == 0) error = errno;
    // The rename swaps the finished file in as one step; until then the target keeps its old
    // contents.
    if (error == 0 && ::rename(temporary.path.c_str(), target.c_str()) != 0) error = errno;
    if (error == 0) return Copied{crc, {}};
    ::unlink(temporary.path.c_str());
    return failed(error);
}

// A manifest that is missing, unreadable or malformed counts as empty. Files already in the folder
// are then adopted if they equal the installed ones and otherwise taken as the user's, so losing
// it overwrites nothing.
std::vector<FillRecord> ReadManifest(const fs::path& folder)
{
    const OpenFile file(::open((folder / kFillManifestName).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st;
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) return {};
    // One byte more than the limit is enough for an oversized manifest to show as too long,
    // without reading all of it.
    std::string text(std::min<size_t>(static_cast<size_t>(st.st_size), kMaxFillManifestBytes + 1), '\0');
    const ssize_t n = ::read(file.fd, text.data(), text.size());
    if (n < 0) return {};
    text.resize(static_cast<size_t>(n));
    return ParseFillManifest(text).value_or(std::vector<FillRecord>{});
}

// Returns the problem, or nothing on success. Like CopyIn it renames a finished file into place,
// so a failed write leaves the old manifest standing.
std::optional<std::string> WriteManifest(const fs::path& folder, const std::vector<FillRecord>& records)
{
    const fs::path target = folder / kFillManifestName;
    TemporaryFile temporary = MakeTemporaryBeside(target.string());
    int error = temporary.error;
    if (temporary.fd >= 0) {
        const std::string text = FillManifestText(records);
        error = WriteAll(temporary.fd, text);
        if (::close(temporary.fd) != 0 && error == 0) error = errno;
        if (error == 0 && ::rename(temporary.path.c_str(), target.c_str()) != 0) error = errno;
        if (error != 0) ::unlink(temporary.path.c_str());
    }
    if (error == 0) return std::nullopt;
    return "cannot write " + target.string() + ": " + WriteFailureText(error);
}

// The pointer leads into the vector, so it must not be used after Keep has appended a record.
FillRecord* Find(std::vector<FillRecord>& records, const std::string& name)
{
    const auto it = std::find_if(records.begin(), records.end(), [&](const FillRecord& r) { return r.name == name; });
    return it == records.end() ? nullptr : &*it;
}

// Replaces the record of the same name or appends one, so a name is not entered twice.
void Keep(std::vector<FillRecord>& records, FillRecord record)
{
    if (FillRecord* old = Find(records, record.name))
        *old = std::move(record);
    else
        records.push_back(std::move(record));
}

// What the fill does with one installed file.
enum class Step { Keep, Copy, Adopt, UsersOwn };

// Copies in only what the fill itself put there and the user left as it
// was; a file it never put there is the user's, unless it holds the very
// bytes of the installed one.
Step StepFor(const FillRecord* record, const Version& installed, const fs::path& original, const fs::path& target)
{
    struct stat st;
    // lstat sees a dangling link as something present, so it is not replaced. A file the user
    // removed is copied in again even if a record exists; any error other than absence leaves
    // things alone.
    if (::lstat(target.c_str(), &st) != 0) return errno == ENOENT ? Step::Copy : Step::Keep;
    // Up to date, or the user's and named to the user already.
    if (record && VersionOf(*record) == installed) return Step::Keep;
    // A link or folder under this name was not put there by the fill, which creates regular files
    // only.
    if (!S_ISREG(st.st_mode)) return Step::UsersOwn;
    const auto copy = Checksum(target);
    // If the recorded checksum still matches, the user has not changed the copy, and the newer
    // version may replace it. The test that copyCrc is set matters: without it an unreadable file
    // and a record of a user's file, both lacking a checksum, would compare equal and be
    // overwritten.
    if (record && record->copyCrc && copy == record->copyCrc) return Step::Copy;
    // Comparing sizes first saves reading the installed file when the two cannot be equal.
    if (copy && static_cast<uint64_t>(st.st_size) == installed.sizeBytes && copy == Checksum(original))
        return Step::Adopt;
    return Step::UsersOwn;
}

std::string UsersOwnNote(const fs::path& target, const fs::path& original)
{
    return "your " + target.filename().string() + " in " + target.parent_path().string() +
           " is kept; another version is installed as " + original.string() + " (remove yours to have it copied in)";
}

// Both may be filled: notes gathered before a failure are still passed on.
struct FillOutcome {
    std::vector<std::string> notes;
    std::optional<std::string> problem;
};

FillOutcome Fill(const fs::path& folder, const fs::path& from)
{
    FillOutcome outcome;
    std::error_code ec;
    fs::directory_iterator it(from, ec);
    if (ec) {
        outcome.problem = "cannot read " + from.string() + ": " + ec.message();
        return outcome;
    }
    std::vector<FillRecord> records = ReadManifest(folder);
    // Kept for comparison, so a run that changes nothing does not rewrite the manifest.
    const std::vector<FillRecord> before = records;
    for (const auto& entry : it) {
        const std::string name = entry.path().filename().string();
        struct stat st;
        // The manifest's own name is passed over, so an installed file called that cannot replace
        // the records of this folder.
        if (name == kFillManifestName || !FillRecordName(name) || ::stat(entry.path().c_str(), &st) != 0 ||
            !S_ISREG(st.st_mode))
            continue;
        const fs::path target = folder / name;
        const Version installed = VersionOf(st);
        switch (StepFor(Find(records, name), installed, entry.path(), target)) {
        case Step::Keep:
            break;
        case Step::Copy: {
            const Copied copied = CopyIn(entry.path(), target, st);
            if (!copied.crc) {
                outcome.problem = copied.problem;
                break;
            }
            // The version copied, which may be newer than the one looked at.
            Keep(records, {name, VersionOf(st).sizeBytes, VersionOf(st).timeNs, copied.crc});
            break;
        }
        case Step::Adopt:
            // The checksum marks the file as the fill's own from now on, so the next installed
            // version can replace it if it is still unchanged.
            Keep(records, {name, installed.sizeBytes, installed.timeNs, Checksum(target)});
            break;
        case Step::UsersOwn:
            outcome.notes.push_back(UsersOwnNote(target, entry.path()));
            // Recording the version without a checksum gives the note once for each installed
            // version: the next run finds the version equal and keeps quiet, while a newer one
            // brings the note again.
            Keep(records, {name, installed.sizeBytes, installed.timeNs, std::nullopt});
            break;
        }
        // The break inside the switch leaves only the switch; this one ends the loop at the first
        // failed copy.
        if (outcome.problem) break;
    }
    // Written even after a failed copy, because files already copied would otherwise have no
    // record. The earlier problem is the one reported.
    if (records != before)
        if (auto problem = WriteManifest(folder, records); problem && !outcome.problem) outcome.problem = problem;
    return outcome;
}

// Copies of an earlier fill's naming (<file>.new<pid>) that a killed run
// left beside an installed file's copy.
void RemoveEarlierLeftovers(const fs::path& folder, const fs::path& from)
{
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // In "world.ks1.new1234" the mark is at 9, so the file is "world.ks1" and the process
        // 1234.
        const size_t mark = name.rfind(".new");
        if (mark == std::string::npos || mark == 0 || mark + 4 == name.size()) continue;
        pid_t pid = 0;
        const auto [end, error] = std::from_chars(name.data() + mark + 4, name.data() + name.size(), pid);
        // The whole rest of the name must be a positive number; a user's "map.new2b" is not
        // touched.
        if (error != std::errc{} || end != name.data() + name.size() || pid <= 0) continue;
        // Signal 0 sends nothing and only tests for the process; if it is there, it may still be
        // writing its copy. This run's own number is let through, as the name must then stem from
        // an earlier process that had it.
        if (!IsRegular(from / name.substr(0, mark)) || (pid != ::getpid() && ::kill(pid, 0) == 0)) continue;
        struct stat st;
        // Limits the removal to regular files owned by this user; lstat keeps a link from passing
        // as the file it points to.
        if (::lstat(entry.path().c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
            ::unlink(entry.path().c_str());
    }
}

}  // namespace

// A relative XDG_DATA_HOME is ignored, as the XDG rules ask, and HOME is used instead. With
// neither, the empty path tells ChooseDataFolder that there is no per-user folder.
fs::path PerUserDataFolder(const char* xdgDataHome, const char* home)
{
    if (xdgDataHome && fs::path(xdgDataHome).is_absolute()) return fs::path(xdgDataHome) / kFolderName;
    if (home && *home) return fs::path(home) / ".local" / "share" / kFolderName;
    return {};
}

// Goes by the path's text alone, without looking at the disk: /usr/bin/prog gives
// /usr/share/kestran.
fs::path InstalledDataFolder(const fs::path& executable)
{
    if (!executable.has_parent_path()) return {};
    return (executable.parent_path() / ".." / "share" / kFolderName).lexically_normal();
}

DataFolderPlaces CurrentDataFolderPlaces()
{
    DataFolderPlaces places;
    std::error_code ec;
    places.working = fs::current_path(ec);
    // A successful call clears `ec`, so a failure to get the working folder does not hide the
    // executable's path.
    const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) places.installed = InstalledDataFolder(executable);
    places.perUser = PerUserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    return places;
}

bool HoldsMapFiles(const fs::path& folder)
{
    if (folder.empty()) return false;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return false;
    for (const auto& entry : it)
        if (MatchesPattern(entry.path().filename().string(), "*.ks1") && IsRegular(entry.path())) return true;
    return false;
}

// Map files in the working folder win, and nothing is copied there. An empty `fillFrom` in the
// result means the folder is used as it is.
std::optional<DataFolder> ChooseDataFolder(const DataFolderPlaces& places)
{
    if (HoldsMapFiles(places.working)) return DataFolder{places.working, {}};
    if (places.perUser.empty()) return std::nullopt;
    // Installed under the per-user prefix (~/.local), the data is already there.
    const bool installedApart = places.installed.lexically_normal() != places.perUser.lexically_normal();
    // Chosen even when the per-user folder already holds map files, so that a newer installed
    // version reaches it on the next start.
    if (installedApart && HoldsMapFiles(places.installed)) return DataFolder{places.perUser, places.installed};
    if (HoldsMapFiles(places.perUser)) return DataFolder{places.perUser, {}};
    return std::nullopt;
}

// Entering the folder comes last, so a problem at any step leaves the process in the directory it
// was in.
FolderEntry EnterDataFolder(const DataFolder& folder)
{
    FolderEntry entry;
    std::error_code ec;
    // A folder that already exists is no error here.
    fs::create_directories(folder.path, ec);
    if (ec) {
        entry.problem = "cannot make " + folder.path.string() + ": " + ec.message();
        return entry;
    }
    RemoveLeftoverTemporaries(folder.path);
    if (!folder.fillFrom.empty()) {
        RemoveEarlierLeftovers(folder.path, folder.fillFrom);
        FillOutcome fill = Fill(folder.path, folder.fillFrom);
        entry.notes = std::move(fill.notes);
        // What was copied in before is whole (each file arrives by a rename):
        // a failed fill leaves a folder the run can use as it is.
        if (fill.problem && !HoldsMapFiles(folder.path)) {
            entry.problem = *fill.problem;
            return entry;
        }
        if (fill.problem)
            entry.notes.push_back(*fill.problem + "; going on with the files " + folder.path.string() + " holds");
    }
    fs::current_path(folder.path, ec);
    if (ec) entry.problem = "cannot work in " + folder.path.string() + ": " + ec.message();
    return entry;
}

// Runs the same choice as a real start but creates, copies and enters nothing, so it can be asked
// for at any time.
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

// Names each place looked in, and suggests the per-user folder only when there is one.
std::string MissingDataText(const DataFolderPlaces& places)
{
    std::string text = "There are no map files (*.ks1) in the current folder, " + places.working.string();
    text += places.installed.empty() ? std::string(",\nand no installed data.\n")
                                     : ",\nnor in the installed data, " + places.installed.string() + ".\n";
    text += "Start the program in a folder that holds them, such as data/ of the source tree";
    if (places.perUser.empty()) return text + ".\n";
    return text + ",\nor copy them into " + places.perUser.string() + ".\n";
}
