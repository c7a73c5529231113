# The record of the per-user folder's fill (mapdata/fill_manifest.cpp):
# whatever the bytes, a record it takes writes back as it was read. Its
# seeds are records the writer makes.
add_executable(fuzz_fill_manifest ${CMAKE_CURRENT_SOURCE_DIR}/fill_manifest_fuzz.cpp
  ${CMAKE_SOURCE_DIR}/mapdata/fill_manifest.cpp)
target_include_directories(fuzz_fill_manifest PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_options(fuzz_fill_manifest PRIVATE -fsanitize=fuzzer,${KESTRAN_FUZZ_SANITIZERS} -fno-sanitize-recover=all)
target_link_options(fuzz_fill_manifest PRIVATE -fsanitize=fuzzer,${KESTRAN_FUZZ_SANITIZERS})
add_executable(fill_manifest_seeds ${CMAKE_CURRENT_SOURCE_DIR}/fill_manifest_seeds.cpp
  ${CMAKE_SOURCE_DIR}/mapdata/fill_manifest.cpp)
target_include_directories(fill_manifest_seeds PRIVATE ${CMAKE_SOURCE_DIR})
add_dependencies(fuzz_all fuzz_fill_manifest fill_manifest_seeds)
