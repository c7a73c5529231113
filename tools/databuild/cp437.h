#pragma once
// Names from the sources are UTF-8; our files hold code page 437. A Latin
// letter the code page holds stays itself; any other character becomes its
// closest plain form through ICU's transliterators (any script to Latin,
// then Latin to ASCII), so that Ḩamāh becomes Hamah and no letter is lost.

#include <string>

std::string ToCp437(const std::string& utf8);
// The letters of `utf8` that ToCp437 would turn into no letter at all, as
// UTF-8; empty when every letter keeps a form.
std::string LostLetters(const std::string& utf8);
// The name within `limit` bytes: as it is when it fits, else cut and
// ended with "." as the sign of the cut ("Santiago de Compos.").
std::string ShortenName(const std::string& text, size_t limit);
// The first letter without its accent and without leading apostrophes,
// so that the name sorts and is found under its letter of the alphabet.
std::string PlainInitial(std::string text);
// Every letter of a code page 437 text without its accent: the spelling a
// user can type on a keyboard without accents.
std::string PlainLetters(const std::string& cp437);
