# The place index reader (places/place_index.cpp): the header, every page
# and every letter's scan range of any bytes, and the same bytes as a name
# table (places/name_table.cpp). Its seeds are index files made by the
# index writer and a name table.
add_executable(fuzz_place_index ${CMAKE_CURRENT_SOURCE_DIR}/place_index_fuzz.cpp
  ${CMAKE_SOURCE_DIR}/places/place_index.cpp ${CMAKE_SOURCE_DIR}/places/name_table.cpp)
target_compile_options(fuzz_place_index PRIVATE -fsanitize=fuzzer,${KESTRAN_FUZZ_SANITIZERS} -fno-sanitize-recover=all)
target_link_options(fuzz_place_index PRIVATE -fsanitize=fuzzer,${KESTRAN_FUZZ_SANITIZERS})
target_link_libraries(fuzz_place_index PRIVATE kestran_fuzz_readers)
add_executable(place_index_seeds ${CMAKE_CURRENT_SOURCE_DIR}/place_index_seeds.cpp
  ${CMAKE_SOURCE_DIR}/places/place_index.cpp ${CMAKE_SOURCE_DIR}/places/index_writer.cpp
  ${CMAKE_SOURCE_DIR}/places/name_table.cpp)
target_compile_options(place_index_seeds PRIVATE -fsanitize=${KESTRAN_FUZZ_SANITIZERS})
target_link_libraries(place_index_seeds PRIVATE kestran_fuzz_readers)
add_dependencies(fuzz_all fuzz_place_index place_index_seeds)
