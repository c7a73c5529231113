# Fuzz targets of the whole program's core and the headless backend it runs
# on, compiled here again with the fuzzer's instrumentation: the data files
# as the loader and the drawing use them, the key-script parser and the
# line editor.
add_library(kestran_fuzz_core STATIC ${KESTRAN_CORE_SOURCES} ${KESTRAN_HEADLESS_SOURCES} ${KESTRAN_FONT_SOURCE})
target_include_directories(kestran_fuzz_core PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_definitions(kestran_fuzz_core PUBLIC ${KESTRAN_VERSION_DEFINITION})
target_compile_options(kestran_fuzz_core PRIVATE ${KESTRAN_FUZZ_FLAGS})
target_link_libraries(kestran_fuzz_core PUBLIC PNG::PNG)
target_link_options(kestran_fuzz_core INTERFACE -fsanitize=${KESTRAN_FUZZ_SANITIZERS})

foreach(target ProgramFiles KeyScript LineEditor)
  string(REGEX REPLACE "([a-z])([A-Z])" "\\1_\\2" name ${target})
  string(TOLOWER ${name} name)
  add_executable(fuzz_${name} ${CMAKE_CURRENT_SOURCE_DIR}/program_fuzz_target.cpp)
  target_compile_definitions(fuzz_${name} PRIVATE FUZZ_CHECK=${target})
  target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,${KESTRAN_FUZZ_SANITIZERS} -fno-sanitize-recover=all)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,${KESTRAN_FUZZ_SANITIZERS})
  target_link_libraries(fuzz_${name} PRIVATE kestran_fuzz_core)
  add_dependencies(fuzz_all fuzz_${name})
endforeach()

# Its seeds come from the committed data of the source tree.
add_executable(program_files_seeds ${CMAKE_CURRENT_SOURCE_DIR}/program_files_seeds.cpp)
target_compile_definitions(program_files_seeds PRIVATE KESTRAN_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
target_link_libraries(program_files_seeds PRIVATE kestran_fuzz_readers)
add_dependencies(fuzz_all program_files_seeds)
