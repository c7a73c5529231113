# What `cmake --install` puts where, and the Debian package CPack makes of
# it (tools/build-deb). The programs look for their data at
# ../share/kestran beside their bin/ folder, so BINDIR and DATADIR must stay
# siblings under one prefix, as GNUInstallDirs' defaults are.
include(GNUInstallDirs)

set(KESTRAN_APP_ID org.kestran.Kestran)
set(KESTRAN_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)

install(TARGETS kestran-shot RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set(KESTRAN_MANUALS kestran-shot.6)
if(KESTRAN_WINDOW)
  install(TARGETS kestran RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${KESTRAN_PACKAGING}/${KESTRAN_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${KESTRAN_PACKAGING}/${KESTRAN_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(DIRECTORY ${KESTRAN_PACKAGING}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
  list(APPEND KESTRAN_MANUALS kestran.6)
endif()

# The data files alone: a KESTRAN.CFG that a run in data/ saved stays behind.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kestran
  FILES_MATCHING PATTERN "*.ks1" PATTERN "*.1ks" PATTERN "LICENSE.md")

# The manual pages are made from their templates in packaging/ and the
# programs' own tables of options and keys (tools/manual), into
# build/packaging/; both, also without the window, for the test that reads
# them.
set(KESTRAN_PAGES)
foreach(page IN ITEMS kestran.6 kestran-shot.6)
  string(REGEX REPLACE "\\.6$" "" program ${page})
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND kestran-manual ${program} ${KESTRAN_PACKAGING}/${page}.in ${CMAKE_BINARY_DIR}/packaging/${page}
    DEPENDS kestran-manual ${KESTRAN_PACKAGING}/${page}.in
    VERBATIM)
  list(APPEND KESTRAN_PAGES ${CMAKE_BINARY_DIR}/packaging/${page})
endforeach()

# Manual pages and the changelog are installed compressed, as Debian's
# policy asks; -n keeps the archives free of time stamps.
find_program(KESTRAN_GZIP gzip REQUIRED)
set(KESTRAN_COMPRESSED)
set(KESTRAN_COMPRESS ${KESTRAN_MANUALS})
list(TRANSFORM KESTRAN_COMPRESS PREPEND ${CMAKE_BINARY_DIR}/packaging/)
foreach(source IN LISTS KESTRAN_COMPRESS ITEMS ${KESTRAN_PACKAGING}/changelog)
  get_filename_component(name ${source} NAME)
  set(compressed ${CMAKE_BINARY_DIR}/packaging/${name}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND ${KESTRAN_GZIP} -9 -n -c ${source} > ${compressed}
    DEPENDS ${source}
    VERBATIM)
  list(APPEND KESTRAN_COMPRESSED ${compressed})
endforeach()
add_custom_target(kestran_packaging ALL DEPENDS ${KESTRAN_PAGES} ${KESTRAN_COMPRESSED})
list(TRANSFORM KESTRAN_MANUALS PREPEND ${CMAKE_BINARY_DIR}/packaging/)
list(TRANSFORM KESTRAN_MANUALS APPEND .gz)
install(FILES ${KESTRAN_MANUALS} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz ${KESTRAN_PACKAGING}/copyright
  ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/data/COPYING ${CMAKE_SOURCE_DIR}/data/COPYING.LESSER
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestran)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "KESTRAN developers <kestran@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keyboard-driven globe viewer")
set(CPACK_PACKAGE_DESCRIPTION "KESTRAN shows the Earth as a globe you turn, zoom and centre with the
keyboard, drawn with coast lines, borders, rivers, lakes, cities and
mountains on an emulated 640 x 350, 16-colour graphics screen. It finds
places by name or in an index and measures the great-circle distance
between two of them.

kestran-shot runs the same viewer without a window, with scripted keys,
and writes pictures and the text of its screen.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
