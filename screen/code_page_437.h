#pragma once
// The character set of the text cells as Unicode, for terminals, text
// dumps and typed text.

#include <string>
#include <string_view>

// Every byte becomes its code page 437 character in UTF-8 (0 reads as a
// space, 1..31 and 127 as the pictures the display shows for them).
std::string Cp437ToUtf8(std::string_view bytes);

// Typed UTF-8 text as code page 437 bytes: printable ASCII as it is, other
// characters through the table when the code page has them, a letter it
// lacks as its plain spelling (Ș as S, Ł as L, ж as z; letter_fold_table.h);
// the rest, and control characters, are dropped.
std::string Utf8ToCp437(std::string_view utf8);

// Every accented letter of a code page 437 text as its plain spelling
// (ü as u, ß as ss); other bytes as they are.
std::string PlainLetters(std::string_view cp437);

// A-Z, a-z and the accented Latin letters of the code page.
bool IsCodePageLetter(char c);
