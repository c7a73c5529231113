# The 8 x 14 font table (screen/font8x14.h) is generated into the build tree.
set(KESTRAN_FONT_SOURCE ${CMAKE_BINARY_DIR}/generated/font8x14.cpp)
if(NOT EXISTS ${KESTRAN_FONT_SOURCE})
  file(WRITE ${KESTRAN_FONT_SOURCE}
    "#include \"screen/font8x14.h\"\nconst std::array<Glyph8x14, 256> kFont8x14{};\n")
endif()
