# The manual page, compressed as Debian installs manual pages, and the package that
# `cpack -G DEB` makes from the Release build.
set(VARNELOK_MANPAGE ${CMAKE_BINARY_DIR}/varnelok.1.gz)
add_custom_command(OUTPUT ${VARNELOK_MANPAGE}
                   COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/data/varnelok.1 ${CMAKE_BINARY_DIR}/varnelok.1
                   COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/varnelok.1
                   DEPENDS ${PROJECT_SOURCE_DIR}/data/varnelok.1 VERBATIM)
add_custom_target(varnelok_manpage ALL DEPENDS ${VARNELOK_MANPAGE})
install(FILES ${VARNELOK_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_PACKAGE_NAME varnelok)
set(CPACK_PACKAGE_VENDOR "The Varnelok developers")
set(CPACK_PACKAGE_CONTACT "The Varnelok developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fast disk usage analyzer with a folder tree")
set(CPACK_PACKAGE_DESCRIPTION
    "Varnelok walks a directory tree on all cores and shows its folders as an expandable tree
whose labels start with each folder's total, with panes for the files, details and a
treemap. Headless modes print the tree, list the largest files, save scans in ncdu's JSON
format and draw the treemap as a PNG file.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)   # needs dpkg-dev and file
# Qt loads the SVG icon engine as a plugin, so no library names it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "bash-completion")
include(CPack)
