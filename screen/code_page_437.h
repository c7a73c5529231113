#pragma once
// The character set of the text cells as Unicode, for terminals, text
// dumps and typed text.

#include <string>
#include <string_view>

// Every byte becomes its code page 437 character in UTF-8 (0 reads as a
// space, 1..31 and 127 as the pictures the display shows for them).
std::string Cp437ToUtf8(std::string_view bytes);

// Typed UTF-8 text as code page 437 bytes: printable ASCII as it is, other
// characters through the table when the code page has them; the rest, and
// control characters, are dropped.
std::string Utf8ToCp437(std::string_view utf8);
