# The window's translations: data/translations/varnelok_LANG.ts compiled by lrelease into
# build/translations/varnelok_LANG.qm (found there beside the program) and installed under
# share/varnelok/translations.
set(VARNELOK_LANGUAGES de fr es)
find_program(VARNELOK_LRELEASE lrelease HINTS /usr/lib/qt6/bin ${QT6_INSTALL_PREFIX}/bin REQUIRED)
find_program(VARNELOK_LUPDATE lupdate HINTS /usr/lib/qt6/bin ${QT6_INSTALL_PREFIX}/bin)
set(varnelok_qm_files)
foreach(lang IN LISTS VARNELOK_LANGUAGES)
  set(ts ${CMAKE_CURRENT_SOURCE_DIR}/data/translations/varnelok_${lang}.ts)
  set(qm ${CMAKE_BINARY_DIR}/translations/varnelok_${lang}.qm)
  add_custom_command(OUTPUT ${qm}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/translations
                     COMMAND ${VARNELOK_LRELEASE} -silent ${ts} -qm ${qm}
                     DEPENDS ${ts} VERBATIM)
  list(APPEND varnelok_qm_files ${qm})
endforeach()
add_custom_target(varnelok_translations ALL DEPENDS ${varnelok_qm_files})
install(FILES ${varnelok_qm_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/varnelok/translations)
