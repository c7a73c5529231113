# The 8 x 14 code page 437 table of screen/font8x14.h, rasterised at build
# time from a pixel-outline face (Debian package fonts-pc, CC BY-SA 4.0).
# A build for another machine (the web page) is given the table a host
# build made, in KESTRAN_FONT_SOURCE.
if(KESTRAN_FONT_SOURCE)
  return()
endif()
find_package(Freetype REQUIRED)
find_file(KESTRAN_FONT_FACE Px_IBM_EGA8.ttf PATHS /usr/share/fonts/pc NO_DEFAULT_PATH)
if(NOT KESTRAN_FONT_FACE)
  message(FATAL_ERROR "Px_IBM_EGA8.ttf not found: install the package fonts-pc (tools/install-deps)")
endif()

add_executable(kestran-fontgen ${CMAKE_SOURCE_DIR}/tools/fontgen/font_rasterize.cpp)
target_link_libraries(kestran-fontgen PRIVATE Freetype::Freetype)
target_include_directories(kestran-fontgen PRIVATE ${CMAKE_SOURCE_DIR})

set(KESTRAN_FONT_SOURCE ${CMAKE_BINARY_DIR}/generated/font8x14.cpp)
add_custom_command(
  OUTPUT ${KESTRAN_FONT_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND kestran-fontgen ${KESTRAN_FONT_FACE} ${KESTRAN_FONT_SOURCE}
  DEPENDS kestran-fontgen ${KESTRAN_FONT_FACE}
  COMMENT "Rasterising the 8 x 14 font"
  VERBATIM)
