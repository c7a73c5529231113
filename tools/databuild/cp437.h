#pragma once
// Names from the sources are UTF-8; our files hold code page 437. Letters
// with a CP437 form keep it, the others lose their accents or are spelled
// out (ß as ss, Ł as L, ø as o ...), and anything left over is dropped.

#include <string>

std::string ToCp437(const std::string& utf8);
// Cut to at most `limit` bytes without leaving a trailing space.
std::string CutName(std::string text, size_t limit);
// The first letter without its accent and without leading apostrophes,
// so that the name sorts and is found under its letter of the alphabet.
std::string PlainInitial(std::string text);
// Every letter without its accent: the spelling a user can type.
std::string PlainLetters(const std::string& text);
