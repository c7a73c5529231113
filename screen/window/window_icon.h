#pragma once
// The program's globe as a PNG file, for the window's icon (made at build
// time from the desktop icon in packaging/icons).

#include <cstdint>
#include <span>

std::span<const uint8_t> WindowIconPng();
