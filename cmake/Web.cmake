# The viewer as a web page, compiled with Emscripten (tools/build-web): the
# program core, the web backend and its entry point in one kestran.js and
# kestran.wasm, the map files packed beside them in kestran.data.
#   KESTRAN_FONT_SOURCE  the font table a host build made (cmake/Font.cmake)
#   KESTRAN_WEB_DATA     the folder of data files to pack; the page runs in it
if(NOT KESTRAN_WEB_DATA)
  message(FATAL_ERROR "KESTRAN_WEB_DATA: the folder of data files to pack")
endif()

# The page brings its own folder of data, so it fills no per-user folder.
list(FILTER KESTRAN_CORE_SOURCES EXCLUDE REGEX ".*/data_folder\\.cpp$")
file(GLOB KESTRAN_WEB_SOURCES CONFIGURE_DEPENDS screen/web/*.cpp)
add_executable(kestran-web ${KESTRAN_CORE_SOURCES} ${KESTRAN_FONT_SOURCE} ${KESTRAN_WEB_SOURCES}
  app/kestran_web_main.cpp app/program_run.cpp)
target_include_directories(kestran-web PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(kestran-web PRIVATE ${KESTRAN_VERSION_DEFINITION})
set_target_properties(kestran-web PROPERTIES OUTPUT_NAME kestran SUFFIX .js)
# The program ends by exceptions (Quit), so they are caught for real.
target_compile_options(kestran-web PRIVATE -fexceptions
  "SHELL:-include ${CMAKE_SOURCE_DIR}/cmake/emscripten_charconv.h")
# Asyncify lets the program's blocking key and clock waits give the browser
# its turn; its stack holds the program's deepest wait.
target_link_options(kestran-web PRIVATE
  -fexceptions -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -lidbfs.js
  "SHELL:--preload-file ${KESTRAN_WEB_DATA}@/data")
file(GLOB KESTRAN_WEB_DATA_FILES CONFIGURE_DEPENDS ${KESTRAN_WEB_DATA}/*)
set_property(TARGET kestran-web APPEND PROPERTY LINK_DEPENDS ${KESTRAN_WEB_DATA_FILES})
