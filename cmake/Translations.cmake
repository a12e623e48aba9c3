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

# --help's translations, from the same .ts files (context varnelok::Help): a table compiled
# into the program, which links no Qt.
add_executable(varnelok_help_table tools/HelpTable.cpp)
set(varnelok_ts_files)
foreach(lang IN LISTS VARNELOK_LANGUAGES)
  list(APPEND varnelok_ts_files ${CMAKE_CURRENT_SOURCE_DIR}/data/translations/varnelok_${lang}.ts)
endforeach()
set(varnelok_help_table ${CMAKE_BINARY_DIR}/generated/HelpTranslations.cpp)
add_custom_command(OUTPUT ${varnelok_help_table}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
                   COMMAND varnelok_help_table ${varnelok_help_table} varnelok::Help ${varnelok_ts_files}
                   DEPENDS varnelok_help_table ${varnelok_ts_files} VERBATIM)
target_sources(varnelok_app PRIVATE app/HelpText.cpp ${varnelok_help_table})
