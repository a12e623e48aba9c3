# The manual page, compressed as Debian installs manual pages, and the package that
# `cpack -G DEB` makes from the Release build.
set(VARNELOK_MANPAGE ${CMAKE_BINARY_DIR}/varnelok.1.gz)
add_custom_command(OUTPUT ${VARNELOK_MANPAGE}
                   COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/data/varnelok.1 ${CMAKE_BINARY_DIR}/varnelok.1
                   COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/varnelok.1
                   DEPENDS ${PROJECT_SOURCE_DIR}/data/varnelok.1 VERBATIM)
add_custom_target(varnelok_manpage ALL DEPENDS ${VARNELOK_MANPAGE})
install(FILES ${VARNELOK_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The package's own files in /usr/share/doc/varnelok: the licence in Debian's
# machine-readable copyright format, made from LICENSE, and the Debian changelog. The
# release number after the upstream version makes it a non-native package, whose changelog
# is changelog.Debian.gz.
set(VARNELOK_DEBIAN_RELEASE 1)
set(VARNELOK_DEBIAN_VERSION ${PROJECT_VERSION}-${VARNELOK_DEBIAN_RELEASE})
set(VARNELOK_MAINTAINER "The Varnelok developers <varnelok@users.noreply.github.com>")
set(VARNELOK_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/varnelok)

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE VARNELOK_LICENSE)
# The licence's terms, from "Permission" on, as the indented body of a License field, with
# "." for an empty line.
string(FIND "${VARNELOK_LICENSE}" "Permission" VARNELOK_TERMS_START)
string(SUBSTRING "${VARNELOK_LICENSE}" ${VARNELOK_TERMS_START} -1 VARNELOK_TERMS)
string(STRIP "${VARNELOK_TERMS}" VARNELOK_TERMS)
string(REPLACE "\n\n" "\n.\n" VARNELOK_TERMS "${VARNELOK_TERMS}")
string(REPLACE "\n" "\n " VARNELOK_TERMS "${VARNELOK_TERMS}")
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" VARNELOK_HOLDER "${VARNELOK_LICENSE}")
file(WRITE ${CMAKE_BINARY_DIR}/copyright
     "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
     "Upstream-Name: Varnelok\n"
     "Source: https://github.com/varnelok/varnelok\n"
     "\n"
     "Files: *\n"
     "Copyright: ${CMAKE_MATCH_1}\n"
     "License: Expat\n"
     " ${VARNELOK_TERMS}\n")
install(FILES ${CMAKE_BINARY_DIR}/copyright DESTINATION ${VARNELOK_DOCDIR})

configure_file(${PROJECT_SOURCE_DIR}/data/changelog.Debian.in ${CMAKE_BINARY_DIR}/changelog.Debian @ONLY)
set(VARNELOK_CHANGELOG ${CMAKE_BINARY_DIR}/changelog.Debian.gz)
add_custom_command(OUTPUT ${VARNELOK_CHANGELOG}
                   COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/changelog.Debian
                   DEPENDS ${CMAKE_BINARY_DIR}/changelog.Debian VERBATIM)
add_custom_target(varnelok_changelog ALL DEPENDS ${VARNELOK_CHANGELOG})
install(FILES ${VARNELOK_CHANGELOG} DESTINATION ${VARNELOK_DOCDIR})

install(FILES ${PROJECT_SOURCE_DIR}/data/varnelok.lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME varnelok)

set(CPACK_PACKAGE_NAME varnelok)
set(CPACK_PACKAGE_VENDOR "The Varnelok developers")
set(CPACK_PACKAGE_CONTACT "${VARNELOK_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VARNELOK_DEBIAN_RELEASE})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/varnelok/varnelok)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fast disk usage analyzer with a folder tree")
# Debian's tools want the lines of the long description under 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "Varnelok walks a directory tree on all cores and shows its folders as an
expandable tree whose labels start with each folder's total, with panes for the
files, details and a treemap. Headless modes print the tree, list the largest
files, save scans in ncdu's JSON format and draw the treemap as a PNG file.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)   # needs dpkg-dev and file
# Qt loads the SVG icon engine as a plugin, and the program opens ICU when it first
# compares names, so no library names either.
string(REGEX MATCH "^[0-9]+" VARNELOK_ICU_MAJOR "${ICU_VERSION}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, libicu${VARNELOK_ICU_MAJOR}")
# The window on a Wayland desktop needs the platform plugin, which Qt packs apart.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "bash-completion")
include(CPack)
