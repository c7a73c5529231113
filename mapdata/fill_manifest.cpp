/*
 * Converts a list of fill records to text and back. After a fixed first line, each record takes
 * one line: size, time, checksum or a dash, then the name, last because it may contain spaces.
 * Reading is all or nothing: one malformed line rejects the whole text, so a caller never gets a
 * partial list.
 */
#include "mapdata/fill_manifest.h"

#include <charconv>
#include <cstdio>

namespace {

constexpr std::string_view kFirstLine = "kestran-fill 1";
constexpr std::string_view kUsersOwn = "-";
constexpr size_t kMaxNameLength = 255;
constexpr int kCrcDigits = 8;

// The next word of `line` up to a space, taken off its front.
std::string_view Word(std::string_view& line)
{
    const size_t space = line.find(' ');
    const std::string_view word = line.substr(0, space);
    // Without a space the word takes the whole line and leaves it empty, so a missing field fails
    // the later checks.
    line = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    return word;
}

// The whole word as a number, in the form the writer gives it.
template <typename Number>
bool Whole(std::string_view digits, Number& value, int base = 10)
{
    if (digits.empty() || digits.front() == '+') return false;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    // from_chars stops at the first character it cannot use, so "12x" would pass as 12 without the
    // end check.
    return ec == std::errc{} && end == digits.data() + digits.size();
}

std::optional<FillRecord> Record(std::string_view line)
{
    FillRecord record;
    const std::string_view size = Word(line);
    const std::string_view time = Word(line);
    const std::string_view crc = Word(line);
    if (!Whole(size, record.sizeBytes) || !Whole(time, record.timeNs) || !FillRecordName(line)) return std::nullopt;
    if (crc != kUsersOwn) {
        uint32_t value = 0;
        if (crc.size() != kCrcDigits || !Whole(crc, value, 16)) return std::nullopt;
        record.copyCrc = value;
    }
    record.name = std::string(line);
    return record;
}

}  // namespace

bool FillRecordName(std::string_view name)
{
    if (name.empty() || name.size() > kMaxNameLength || name == "." || name == "..") return false;
    // A newline would split the record, and a slash would make the name a path. The cast keeps
    // bytes above 127 from comparing as negative.
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 32 || c == '/' || c == 127) return false;
    return true;
}

std::optional<std::vector<FillRecord>> ParseFillManifest(std::string_view text)
{
    if (text.size() > kMaxFillManifestBytes || !text.starts_with(kFirstLine)) return std::nullopt;
    text.remove_prefix(kFirstLine.size());
    std::vector<FillRecord> records;
    while (!text.empty()) {
        // Each pass starts at the newline ending the previous line; at first this refuses
        // "kestran-fill 12", which passes the prefix test.
        if (text.front() != '\n') return std::nullopt;
        text.remove_prefix(1);
        if (text.empty()) break;
        const size_t end = text.find('\n');
        if (end == std::string_view::npos) return std::nullopt;  // the last line ends too
        auto record = Record(text.substr(0, end));
        if (!record) return std::nullopt;
        for (const FillRecord& earlier : records)
            if (earlier.name == record->name) return std::nullopt;
        records.push_back(std::move(*record));
        text.remove_prefix(end);
    }
    return records;
}

std::string FillManifestText(const std::vector<FillRecord>& records)
{
    std::string text(kFirstLine);
    text += '\n';
    // Names must satisfy FillRecordName and be unique, or ParseFillManifest refuses the result.
    for (const FillRecord& r : records) {
        char crc[kCrcDigits + 1] = "-";
        if (r.copyCrc) std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(*r.copyCrc));
        text += std::to_string(r.sizeBytes) + ' ' + std::to_string(r.timeNs) + ' ' + crc + ' ' + r.name + '\n';
    }
    return text;
}
