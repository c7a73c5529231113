# The settings reader (settings/settings_text.cpp) with its number form.
set(KESTRAN_SETTINGS_FUZZ_SOURCES
  ${CMAKE_SOURCE_DIR}/settings/settings_text.cpp
  ${CMAKE_SOURCE_DIR}/screen/number_text.cpp)
add_executable(fuzz_settings_text ${CMAKE_CURRENT_SOURCE_DIR}/settings_text_fuzz.cpp ${KESTRAN_SETTINGS_FUZZ_SOURCES})
target_include_directories(fuzz_settings_text PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_options(fuzz_settings_text PRIVATE -fsanitize=fuzzer,${KESTRAN_FUZZ_SANITIZERS} -fno-sanitize-recover=all)
target_link_options(fuzz_settings_text PRIVATE -fsanitize=fuzzer,${KESTRAN_FUZZ_SANITIZERS})
add_executable(settings_text_seeds ${CMAKE_CURRENT_SOURCE_DIR}/settings_text_seeds.cpp ${KESTRAN_SETTINGS_FUZZ_SOURCES})
target_include_directories(settings_text_seeds PRIVATE ${CMAKE_SOURCE_DIR})
add_dependencies(fuzz_all fuzz_settings_text settings_text_seeds)
