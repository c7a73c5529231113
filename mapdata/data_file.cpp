/*
 * Resolves a file name to a regular file, ignoring ASCII case when the exact name is absent, and
 * reads, measures and writes files. The readers and the length query go through FindDataFile
 * first, while the two writers take the path exactly as given. File system errors come back as
 * empty results, zero, false or a status. No state is kept between calls, so each call looks at
 * the disk again.
 */
#include "mapdata/data_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Folds only ASCII letters, whatever the locale; other bytes, such as those of UTF-8 letters, must
// match exactly.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsRegular(const fs::path& p)
{
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

}  // namespace

std::string UpperCase(std::string_view text)
{
    std::string out(text);
    for (char& c : out) c = Upper(c);
    return out;
}

// For "a.ks1.ks1" against "*.ks1" the star first takes "a"; the pattern then runs out at the
// second dot, so the star is stretched until the last ".ks1" fits.
bool MatchesPattern(std::string_view name, std::string_view pattern)
{
    // Iterative wildcard match with one back-track point for the last *.
    size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || Upper(pattern[p]) == Upper(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            // Lets the last star swallow one more character and tries the rest of the pattern
            // again from there.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // With the name used up, the match holds only if nothing but stars was left in the pattern.
    return p == pattern.size();
}

// An exact name wins over one that differs in case. Among several that differ only in case, the
// first the directory listing yields is taken, and that order is unspecified.
std::optional<std::string> FindDataFile(const std::string& name)
{
    if (name.empty()) return std::nullopt;
    const fs::path path(name);
    if (IsRegular(path)) return name;
    const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const std::string leaf = UpperCase(path.filename().string());
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) return std::nullopt;
    for (const auto& entry : it) {
        if (UpperCase(entry.path().filename().string()) != leaf) continue;
        if (!IsRegular(entry.path())) continue;
        // Returns the spelling found on disk, with a folder in front only when the caller gave
        // one.
        return path.has_parent_path() ? (dir / entry.path().filename()).string() : entry.path().filename().string();
    }
    return std::nullopt;
}

// Zero also stands for an empty file and for one whose size cannot be read.
int64_t DataFileLength(const std::string& name)
{
    const auto path = FindDataFile(name);
    if (!path) return 0;
    std::error_code ec;
    const auto size = fs::file_size(*path, ec);
    return ec ? 0 : static_cast<int64_t>(size);
}

DataFileContents ReadDataFile(const std::string& name, size_t maxBytes)
{
    DataFileContents out;
    const auto path = FindDataFile(name);
    if (!path) return out;
    // From here on the file exists, so an early return means it could not be read.
    out.status = DataFileStatus::Unreadable;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return out;
    // Reading one byte more than allowed tells a file that is too large from
    // one that fits exactly, whatever size the file system reported (a file
    // may grow while it is read). The reported size only sizes the buffer.
    std::error_code ec;
    const auto reported = fs::file_size(*path, ec);
    const size_t limit = maxBytes + 1;
    // The spare byte lets one read find the end: 100 bytes reported gives a buffer of 101, and a
    // read of 100 stops the loop.
    std::vector<uint8_t> bytes(ec ? 4096 : static_cast<size_t>(std::min<std::uintmax_t>(reported + 1, limit)));
    size_t count = 0;
    for (;;) {
        in.read(reinterpret_cast<char*>(bytes.data() + count), static_cast<std::streamsize>(bytes.size() - count));
        count += static_cast<size_t>(in.gcount());
        // A short read at the end of the file sets only the end and fail flags; bad means a real
        // read error.
        if (in.bad()) return out;
        if (count < bytes.size() || bytes.size() == limit) break;
        bytes.resize(std::min(limit, 2 * bytes.size()));
    }
    if (count > maxBytes) {
        out.status = DataFileStatus::TooLarge;
        return out;
    }
    bytes.resize(count);
    out.status = DataFileStatus::Read;
    out.bytes = std::move(bytes);
    return out;
}

bool WriteBytesToFile(const std::string& path, std::span<const uint8_t> bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool WriteTextToFile(const std::string& path, std::string_view text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return static_cast<bool>(out);
}

// An offset past the end yields no bytes, as the seek succeeds and the read gets nothing. The
// whole `count` is allocated before reading.
std::vector<uint8_t> ReadDataFileRange(const std::string& name, int64_t offset, size_t count)
{
    std::vector<uint8_t> bytes;
    const auto path = FindDataFile(name);
    if (!path || offset < 0) return bytes;
    std::ifstream in(*path, std::ios::binary);
    if (!in.seekg(offset)) return bytes;
    bytes.resize(count);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}
