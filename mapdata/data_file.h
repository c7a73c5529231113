#pragma once
// Finding, reading and writing the program's data files in the current
// directory. Names are matched as DOS matched them, ignoring case: when the
// exact name does not exist, a regular file whose name equals it ignoring
// case is used. Only regular files count; probing never creates a file.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The path of the regular file `name` refers to, if there is one.
std::optional<std::string> FindDataFile(const std::string& name);

// Length in bytes of the file `name` refers to; 0 when there is none.
int64_t DataFileLength(const std::string& name);

// Whole contents of the file `name` refers to, read only when it holds at
// most `maxBytes`: a reader asks for no more than its format can hold, so a
// huge file costs neither memory nor time before it is refused.
enum class DataFileStatus { Read, Missing, Unreadable, TooLarge };
struct DataFileContents {
    DataFileStatus status = DataFileStatus::Missing;
    std::vector<uint8_t> bytes;  // empty unless status is Read
};
DataFileContents ReadDataFile(const std::string& name, size_t maxBytes);

// Whole file written from bytes or text; false when it could not be written.
bool WriteBytesToFile(const std::string& path, std::span<const uint8_t> bytes);
bool WriteTextToFile(const std::string& path, std::string_view text);

// `pattern` with * (any run) and ? (any one character), case ignored.
bool MatchesPattern(std::string_view name, std::string_view pattern);

std::string UpperCase(std::string_view text);

// Up to `count` bytes from byte `offset` of the file `name` refers to
// (fewer when the file ends first; none when there is no such file).
std::vector<uint8_t> ReadDataFileRange(const std::string& name, int64_t offset, size_t count);
