# A Debian package of the whole program: the desktop program, plinkwell-cli, the library,
# its headers, CMake package and pkg-config files.  cpack -G DEB --config build/CPackConfig.cmake
set(CPACK_PACKAGE_NAME plinkwell)
set(CPACK_PACKAGE_VENDOR "Vantorel")
set(CPACK_PACKAGE_CONTACT "Vantorel Plinkwell maintainers <maintainers@plinkwell.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "studio for short retro-game sound effects")
set(CPACK_PACKAGE_DESCRIPTION "Plinkwell makes short retro-game sound effects from small recipes:
jumps, explosions, power-ups, coins, hits, alarms and more. The package
holds the desktop studio, the plinkwell-cli command-line tool, and the
sound core as a C++ and C library with its headers, CMake package and
pkg-config files, so a game can render the recipes the studio saves
instead of shipping WAV files.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://plinkwell.invalid/")
# Run-time libraries are found by dpkg-shlibdeps; the shlibs file and the ldconfig trigger
# come with the shared C library.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/packaging/triggers)

set(plinkwell_docdir ${CMAKE_INSTALL_DATADIR}/doc/plinkwell)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/packaging/copyright DESTINATION ${plinkwell_docdir})
set(plinkwell_changelog ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${plinkwell_changelog}
  COMMAND gzip -9nc ${CMAKE_CURRENT_LIST_DIR}/packaging/changelog > ${plinkwell_changelog}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/packaging/changelog VERBATIM)
add_custom_target(plinkwell_changelog ALL DEPENDS ${plinkwell_changelog})
install(FILES ${plinkwell_changelog} DESTINATION ${plinkwell_docdir})
install(FILES ${PROJECT_SOURCE_DIR}/docs/recipe.schema.json ${PROJECT_SOURCE_DIR}/docs/project.schema.json
  DESTINATION ${CMAKE_INSTALL_DATADIR}/plinkwell)
include(CPack)
