#pragma once
// The name table names.1ks: the other names a place is known by (English
// and older names, plain spellings of accented ones, "Prefix Name" forms,
// short forms and initialisms), each leading to the position of an entry
// of index.1ks. The two files are made together; the search reads the
// table when it is there and works from the index alone when it is not.
//
// Layout: 22 bytes of title, an INT32 count, then the names back to back,
// each an INT32 position of the entry's kind letter in the index, a
// length byte and that many code page 437 bytes.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

inline constexpr char kNameTableFileName[] = "names.1ks";
inline constexpr size_t kNameTableHeaderBytes = 26;
inline constexpr size_t kMaxAliasLength = 40;
inline constexpr size_t kMaxNameTableBytes = 1 << 20;  // some 50,000 names

struct NameAlias {
    std::string name;    // code page 437
    int32_t target = 0;  // position of an entry in the index
};

std::vector<uint8_t> WriteNameTable(const std::vector<NameAlias>& aliases);

// The names a table's bytes hold, up to the first one cut off by the end
// of the bytes; nothing when the title is not the table's.
std::optional<std::vector<NameAlias>> ParseNameTable(std::span<const uint8_t> bytes);

// The table in the data folder; nothing when it is missing, unreadable or
// not a name table.
std::optional<std::vector<NameAlias>> LoadNameTable();
