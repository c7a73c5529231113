#pragma once
// The record the per-user folder keeps of what its fill copied in, so that
// a file the user changed is never replaced: for each installed file, the
// version of it the record is about (size and time) and, when the copy in
// the folder is the program's, the checksum of what was copied. A file
// without a checksum is the user's; its installed version was named to the
// user once.
//
// Text, one line per file after a first line naming the form:
//   kestran-fill 1
//   <size> <time in ns> <crc32 as 8 hex digits, or -> <name>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr char kFillManifestName[] = ".kestran-fill";
// Far more than the installed data holds; a longer record is not ours.
inline constexpr size_t kMaxFillManifestBytes = 64 * 1024;

struct FillRecord {
    std::string name;
    uint64_t sizeBytes = 0;
    int64_t timeNs = 0;
    std::optional<uint32_t> copyCrc;  // nothing: the file is the user's
    bool operator==(const FillRecord&) const = default;
};

// The records of `text`; nothing when it is not a record of this form, or
// a line of it is damaged (the fill then treats every file as the user's).
std::optional<std::vector<FillRecord>> ParseFillManifest(std::string_view text);
std::string FillManifestText(const std::vector<FillRecord>& records);

// A name the record can hold: a file of the folder itself.
bool FillRecordName(std::string_view name);
