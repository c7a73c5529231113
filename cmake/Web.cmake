# The viewer as a web page, compiled with Emscripten (tools/build-web): the
# program core, the web backend and its entry point in one kestran.js and
# kestran.wasm, the map files packed beside them in kestran.data.
#   KESTRAN_FONT_SOURCE  the font table a host build made (cmake/Font.cmake)
#   KESTRAN_WEB_DATA     the folder of data files to pack; the page runs in it
#   KESTRAN_WEB_SIMD     the inner loops' SSE2 paths as WebAssembly's 128-bit
#                        vectors (ON), or their plain-integer twins (OFF):
#                        the same pixels either way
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
# Asyncify instruments every function that may be on the stack while the
# program waits, and must suppose it of any that allocates (operator new
# may call a new-handler) or throws a library error (through the exception
# runtime's calls). Neither ever waits: the program sets no new-handler,
# and a throw unwinds the stack. Left out, they take with them the
# drawing's inner functions, which reach nothing else that waits.
target_link_options(kestran-web PRIVATE
  "-sASYNCIFY_REMOVE=['operator.new*','std::__2::__throw_*','std::terminate*','std::logic_error::*','std::length_error::*','std::runtime_error::*','std::out_of_range::*']")
option(KESTRAN_WEB_SIMD "The inner loops' vector paths in the web page" ON)
if(KESTRAN_WEB_SIMD)
  # Emscripten's SSE2 header maps the intrinsics onto wasm SIMD, which every
  # current browser runs.
  target_compile_options(kestran-web PRIVATE -msimd128 -msse2)
  target_link_options(kestran-web PRIVATE -msimd128)
endif()
file(GLOB KESTRAN_WEB_DATA_FILES CONFIGURE_DEPENDS ${KESTRAN_WEB_DATA}/*)
set_property(TARGET kestran-web APPEND PROPERTY LINK_DEPENDS ${KESTRAN_WEB_DATA_FILES})
