# The window's icon: the 64 x 64 desktop icon (tools/make-icons), its PNG
# bytes put into the program at configure time, so that a window opened
# from the build tree shows it as an installed one does.
set(KESTRAN_WINDOW_ICON ${CMAKE_SOURCE_DIR}/packaging/icons/hicolor/64x64/apps/org.kestran.Kestran.png)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KESTRAN_WINDOW_ICON})
file(READ ${KESTRAN_WINDOW_ICON} KESTRAN_ICON_HEX HEX)
string(LENGTH "${KESTRAN_ICON_HEX}" KESTRAN_ICON_SIZE)
math(EXPR KESTRAN_ICON_SIZE "${KESTRAN_ICON_SIZE} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," KESTRAN_ICON_BYTES "${KESTRAN_ICON_HEX}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n    " KESTRAN_ICON_BYTES "${KESTRAN_ICON_BYTES}")
set(KESTRAN_WINDOW_ICON_SOURCE ${CMAKE_BINARY_DIR}/generated/window_icon.cpp)
file(CONFIGURE OUTPUT ${KESTRAN_WINDOW_ICON_SOURCE} CONTENT
"// Made by cmake/WindowIcon.cmake from packaging/icons: do not edit.
#include \"screen/window/window_icon.h\"

#include <array>

namespace {

constexpr std::array<uint8_t, @KESTRAN_ICON_SIZE@> kPng = {
    @KESTRAN_ICON_BYTES@
};

}  // namespace

std::span<const uint8_t> WindowIconPng() { return kPng; }
" @ONLY)
