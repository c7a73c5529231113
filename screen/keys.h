#pragma once
// Key strings in ReadKey form: one character for keys with a character code,
// character 0 followed by the scan code for the others.

#include <string>
#include <string_view>

inline std::string ExtendedKey(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

inline const std::string KeyEnter = "\r";
inline const std::string KeyEsc = "\x1b";
inline const std::string KeyBackspace = "\b";
inline const std::string KeyTab = "\t";
inline const std::string KeyCtrlQ = "\x11";
inline const std::string KeyCtrlY = "\x19";
inline const std::string KeyPlus = "+";
inline const std::string KeyMinus = "-";
inline const std::string KeyShiftTab = ExtendedKey(15);
inline const std::string KeyHome = ExtendedKey(71);
inline const std::string KeyUp = ExtendedKey(72);
inline const std::string KeyPgUp = ExtendedKey(73);
inline const std::string KeyLeft = ExtendedKey(75);
inline const std::string KeyRight = ExtendedKey(77);
inline const std::string KeyEnd = ExtendedKey(79);
inline const std::string KeyDown = ExtendedKey(80);
inline const std::string KeyPgDn = ExtendedKey(81);
inline const std::string KeyIns = ExtendedKey(82);
inline const std::string KeyDel = ExtendedKey(83);
inline std::string KeyF(int n) { return ExtendedKey(58 + n); }  // F1..F10

// The key string with a character 0 appended, first two bytes read as a
// little-endian 16-bit integer: the character code, or 256 x scan code.
inline int KeyCode(std::string_view key)
{
    const unsigned lo = key.size() > 0 ? static_cast<unsigned char>(key[0]) : 0;
    const unsigned hi = key.size() > 1 ? static_cast<unsigned char>(key[1]) : 0;
    return static_cast<int>(lo | (hi << 8));
}
