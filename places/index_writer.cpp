#include "places/index_writer.h"

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>

#include "mapdata/byte_reader.h"
#include "places/index_layout.h"
#include "places/name_codes.h"
#include "places/place_index.h"

namespace {

// clang-format off
constexpr char kHeaderTitle[22] = {'K', 'E', 'S', 'T', 'R', 'A', 'N', ' ', 'P', 'L', 'A',
                                   'C', 'E', ' ', 'I', 'N', 'D', 'E', 'X', '\r', '\n', 0x1A};
// clang-format on

void Put16(std::vector<uint8_t>& b, size_t at, int32_t v) { StoreLe16(&b[at], static_cast<int16_t>(v)); }

void Put32(std::vector<uint8_t>& b, size_t at, int32_t v) { StoreLe32(&b[at], v); }

// The fixed part of an entry, each field where its kind's layout has it.
// A cross-reference's target position is filled in once positions are known.
std::vector<uint8_t> FixedPart(const IndexEntry& e, const EntryLayout& k)
{
    std::vector<uint8_t> b(static_cast<size_t>(k.fixedBytes), 0);
    if (k.code >= 0) b[k.code] = e.code;
    if (k.code2 >= 0) b[k.code2] = e.code2;
    if (k.tenths >= 0) b[k.tenths] = e.tenths;
    if (k.number >= 0) Put32(b, k.number, e.number);
    if (k.area >= 0) Put32(b, k.area, e.area);
    if (k.value >= 0) Put16(b, k.value, e.value);
    if (k.point >= 0) {
        Put16(b, k.point, e.point.x);
        Put16(b, k.point + 2, e.point.y);
        Put16(b, k.point + 4, e.point.z);
    }
    b[k.firstLength] = static_cast<uint8_t>(e.name.size());
    if (k.secondLength >= 0) b[k.secondLength] = static_cast<uint8_t>(e.second.size());
    return b;
}

std::string Check(const std::vector<IndexEntry>& entries)
{
    if (entries.size() > static_cast<size_t>(kMaxIndexEntries))
        return std::to_string(entries.size()) + " entries: an index holds at most 8712";
    for (size_t i = 0; i < entries.size(); ++i) {
        const IndexEntry& e = entries[i];
        const std::string which = "entry " + std::to_string(i) + " (" + e.name + ")";
        const EntryLayout* k = EntryLayoutOf(e.kind);
        if (!k) return which + ": unknown kind";
        if (e.name.size() > static_cast<size_t>(k->firstLimit))
            return which + ": first text longer than " + std::to_string(k->firstLimit);
        if (k->secondLength < 0 && !e.second.empty()) return which + ": this kind has one text";
        if (k->secondLength >= 0 && e.second.size() > static_cast<size_t>(k->secondLimit))
            return which + ": second text longer than " + std::to_string(k->secondLimit);
        if (e.kind == 'A' && (e.target < 0 || static_cast<size_t>(e.target) >= entries.size()))
            return which + ": cross-reference target not in the list";
    }
    return {};
}

bool Fits16(int64_t v) { return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max(); }

// Offset of page p given the page base: the real start for pages that hold
// entries; for the pages after them a start at or past the end of the file,
// so that listing them reads nothing.
int64_t OffsetFor(int64_t base, int page, const std::vector<int64_t>& starts, int64_t end)
{
    if (page < static_cast<int>(starts.size())) return starts[page] - base * page;
    return std::max<int64_t>(0, end - base * page);
}

// The page base that keeps the largest offset smallest, or 0 when none
// keeps them all within 16 bits.
int64_t ChoosePageBase(const std::vector<int64_t>& starts, int64_t end)
{
    int64_t best = 0;
    int64_t bestCost = std::numeric_limits<int64_t>::max();
    for (int64_t base = 1; base <= std::numeric_limits<int16_t>::max(); ++base) {
        int64_t cost = 0;
        bool fits = true;
        for (int p = 1; p < kIndexPages && fits; ++p) {
            const int64_t off = OffsetFor(base, p, starts, end);
            fits = Fits16(off);
            cost = std::max(cost, off < 0 ? -off : off);
            if (p > static_cast<int>(starts.size())) break;  // later pages only get smaller
        }
        if (fits && cost < bestCost) {
            bestCost = cost;
            best = base;
        }
    }
    return best;
}

}  // namespace

std::string IndexName(const IndexEntry& e, const NameCodeTable& names)
{
    switch (e.kind) {
    case 'R':
        return e.name + " (Riv)";
    case 'M':
    case 'G':
    case 'L':
    case 'O':
        return e.second.empty() ? e.name : e.name + ", " + e.second;
    case 'C':
        return CountryIndexName(names, e.code);
    case 'S':
        return e.name + static_cast<char>(kStateMark);
    default:
        return e.name;
    }
}

namespace {

// Accented letters of the code page sort with their plain letter, so that
// Abéché stands between Abe and Abyan, as a reader of the list expects.
std::string FoldAccents(std::string text)
{
    // clang-format off
    static constexpr std::array<std::pair<uint8_t, char>, 34> kPlain = {{
        {128, 'C'}, {129, 'U'}, {130, 'E'}, {131, 'A'}, {132, 'A'}, {133, 'A'}, {134, 'A'}, {135, 'C'},
        {136, 'E'}, {137, 'E'}, {138, 'E'}, {139, 'I'}, {140, 'I'}, {141, 'I'}, {142, 'A'}, {143, 'A'},
        {144, 'E'}, {145, 'A'}, {146, 'A'}, {147, 'O'}, {148, 'O'}, {149, 'O'}, {150, 'U'}, {151, 'U'},
        {152, 'Y'}, {153, 'O'}, {154, 'U'}, {160, 'A'}, {161, 'I'}, {162, 'O'}, {163, 'U'}, {164, 'N'},
        {165, 'N'}, {225, 'S'},
    }};
    // clang-format on
    for (char& c : text) {
        for (const auto& [code, plain] : kPlain) {
            if (static_cast<uint8_t>(c) == code) {
                c = plain;
                break;
            }
        }
    }
    return text;
}

// The order the index lists the entries in: by sort key, bytes compared
// unsigned; equal keys keep their input order.
std::vector<size_t> SortedOrder(const std::vector<std::string>& keys)
{
    std::vector<size_t> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return std::lexicographical_compare(
            keys[a].begin(), keys[a].end(), keys[b].begin(), keys[b].end(),
            [](char x, char y) { return static_cast<uint8_t>(x) < static_cast<uint8_t>(y); });
    });
    return order;
}

// The rank of the first entry of each letter A..Z, and the count after them.
void PutLetterTable(std::vector<uint8_t>& file, const std::vector<std::string>& keys, const std::vector<size_t>& order)
{
    const size_t n = keys.size();
    for (int k = 0; k <= 26; ++k) {
        size_t first = n;
        if (k < 26) {
            const auto letter = static_cast<uint8_t>('A' + k);
            first = 0;
            while (first < n && (keys[order[first]].empty() ? 0 : static_cast<uint8_t>(keys[order[first]][0])) < letter)
                ++first;
        }
        Put16(file, kLetterTableAt + 2 * static_cast<size_t>(k), static_cast<int32_t>(first));
    }
}

// The offset of each page from the page base; why not, when one does not fit.
std::string PutPageOffsets(std::vector<uint8_t>& file, int64_t base, const std::vector<int64_t>& starts, int64_t end)
{
    for (int p = 0; p < kIndexPages; ++p) {
        const int64_t off = p == 0 ? kIndexHeaderBytes + 1 : OffsetFor(base, p, starts, end);
        if (!Fits16(off)) return "page offset of page " + std::to_string(p + 1) + " does not fit 16 bits";
        Put16(file, kPageOffsetsAt + 2 * static_cast<size_t>(p), static_cast<int32_t>(off));
    }
    return {};
}

}  // namespace

std::string IndexSortKey(const std::string& upperCaseName)
{
    // The country and state marks end a name; they sort as its end, so
    // that China stands before Chinandega. Equal folded names fall back to
    // the bytes.
    std::string folded = FoldAccents(upperCaseName);
    std::erase_if(folded, [](char c) {
        return static_cast<uint8_t>(c) == kCountryMark || static_cast<uint8_t>(c) == kStateMark;
    });
    return folded + '\0' + upperCaseName;
}

IndexBuild BuildIndexFile(const std::vector<IndexEntry>& entries, const NameCodeTable& names)
{
    IndexBuild out;
    out.error = Check(entries);
    if (!out.error.empty()) return out;

    const size_t n = entries.size();
    std::vector<std::string> keys(n);
    for (size_t i = 0; i < n; ++i) keys[i] = IndexSortKey(UpperCaseName(IndexName(entries[i], names)));
    const std::vector<size_t> order = SortedOrder(keys);

    // Lay the entries out after the header; positions count from 1.
    std::vector<uint8_t> body;
    std::vector<int64_t> position(n);       // by input index
    std::vector<size_t> targetField(n, 0);  // body offset of an A entry's position field
    for (size_t rank = 0; rank < n; ++rank) {
        const IndexEntry& e = entries[order[rank]];
        position[order[rank]] = kIndexHeaderBytes + 1 + static_cast<int64_t>(body.size());
        body.push_back(static_cast<uint8_t>(e.kind));
        if (e.kind == 'A') targetField[order[rank]] = body.size();
        const std::vector<uint8_t> fixed = FixedPart(e, *EntryLayoutOf(e.kind));
        body.insert(body.end(), fixed.begin(), fixed.end());
        body.insert(body.end(), e.name.begin(), e.name.end());
        body.insert(body.end(), e.second.begin(), e.second.end());
    }
    for (size_t i = 0; i < n; ++i)
        if (entries[i].kind == 'A') Put32(body, targetField[i], static_cast<int32_t>(position[entries[i].target]));

    std::vector<int64_t> starts;  // position of each page's first entry
    for (size_t rank = 0; rank < n; rank += kEntriesPerPage) starts.push_back(position[order[rank]]);
    const int64_t end = kIndexHeaderBytes + 1 + static_cast<int64_t>(body.size());
    const int64_t base = ChoosePageBase(starts, end);
    if (base == 0) {
        out.error = "page offsets do not fit 16 bits";
        return out;
    }

    std::vector<uint8_t> file(kIndexHeaderBytes, 0);
    std::copy(std::begin(kHeaderTitle), std::end(kHeaderTitle), file.begin());
    PutLetterTable(file, keys, order);
    Put16(file, kPageBaseAt, static_cast<int32_t>(base));
    out.error = PutPageOffsets(file, base, starts, end);
    if (!out.error.empty()) return out;
    file.insert(file.end(), body.begin(), body.end());
    out.bytes = std::move(file);
    out.positions.assign(position.begin(), position.end());
    return out;
}
