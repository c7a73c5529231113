# Fails naming each test source under FOLDER (but not under SKIP) that
# includes a header of one of the LAYERS above it, or a test helper of
# theirs. Run as: cmake -DFOLDER=... -DSKIP=... -DLAYERS=a;b -P this file.
file(GLOB_RECURSE sources ${FOLDER}/*.cpp ${FOLDER}/*.h)
string(REPLACE ";" "|" above "${LAYERS}")
set(found 0)
foreach(source IN LISTS sources)
  if(SKIP AND source MATCHES "^${SKIP}/")
    continue()
  endif()
  file(STRINGS ${source} lines REGEX "#include \"(tests/)?(${above})/")
  foreach(line IN LISTS lines)
    message(SEND_ERROR "${source}: ${line}")
    set(found 1)
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "tests of ${FOLDER} include a layer above their own")
endif()
