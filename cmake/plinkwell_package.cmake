# Debian packages, split as Debian splits a library: libplinkwell0 (the shared C library,
# named after its soname), libplinkwell-dev (headers, the static C++ library, the CMake
# package, pkg-config files and the file formats' schemas) and plinkwell (the desktop
# program and plinkwell-cli with their manual pages).
#   cpack -G DEB --config build/CPackConfig.cmake
set(CPACK_PACKAGE_NAME plinkwell)
set(CPACK_PACKAGE_VENDOR "Vantorel")
set(CPACK_PACKAGE_CONTACT "Vantorel Plinkwell maintainers <maintainers@plinkwell.invalid>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime dev programs)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://plinkwell.invalid/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(plinkwell_runtime_package libplinkwell${PLINKWELL_SOVERSION})
set(plinkwell_about "Plinkwell makes short retro-game sound effects from small recipes:
jumps, explosions, power-ups, coins, hits, alarms and more. Rendering
is deterministic, so a game can ship the recipes the studio saves and
render them instead of shipping WAV files.")

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${plinkwell_runtime_package})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "sound core of Plinkwell, retro-game sound effects (C library)
${plinkwell_about}
.
This package holds the shared C library, libplinkwell.so.${PLINKWELL_SOVERSION}.")
# The shlibs file and the ldconfig trigger come with the shared library; CPack's own
# postinst and postrm, which would call ldconfig a second time, are taken out again after
# the packages are made (packaging/deb_triggers_only.cmake).
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/packaging/triggers)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/packaging/deb_triggers_only.cmake)

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libplinkwell-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "${plinkwell_runtime_package} (= ${PROJECT_VERSION})")
set(CPACK_COMPONENT_DEV_DESCRIPTION "sound core of Plinkwell, retro-game sound effects (development files)
${plinkwell_about}
.
This package holds the C++ and C99 headers, the static C++ library, the
CMake package (find_package(plinkwell)), pkg-config files and the JSON
Schemas of the recipe and project formats.")

set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME plinkwell)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION sound)
set(CPACK_COMPONENT_PROGRAMS_DESCRIPTION "studio for short retro-game sound effects
${plinkwell_about}
.
This package holds the desktop studio, plinkwell, and the command-line
tool plinkwell-cli.")

# Every package carries the copyright file and the changelog in its own doc folder.
set(plinkwell_changelog ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${plinkwell_changelog}
  COMMAND gzip -9nc ${CMAKE_CURRENT_LIST_DIR}/packaging/changelog > ${plinkwell_changelog}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/packaging/changelog VERBATIM)
add_custom_target(plinkwell_changelog ALL DEPENDS ${plinkwell_changelog})
foreach(pair "runtime;${plinkwell_runtime_package}" "dev;libplinkwell-dev" "programs;plinkwell")
  list(GET pair 0 component)
  list(GET pair 1 package)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/packaging/copyright ${plinkwell_changelog}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()
include(CPack)
