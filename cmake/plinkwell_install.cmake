# Installing the library: headers, plinkwell::core and plinkwell::c with a CMake package and
# pkg-config files; plinkwell-cli and the desktop program when they are built. Each file
# belongs to one of three components, packaged as Debian splits a library: `runtime` (the
# shared C library alone), `dev` (what a game builds against) and `programs`.
include(CMakePackageConfigHelpers)
set(PLINKWELL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/plinkwell)

install(FILES ${PROJECT_SOURCE_DIR}/include/plinkwell/plinkwell.hpp ${PROJECT_SOURCE_DIR}/include/plinkwell/plinkwell_c.h
  ${PROJECT_BINARY_DIR}/include/plinkwell/version.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/plinkwell COMPONENT dev)
install(TARGETS plinkwell_c EXPORT plinkwellTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT dev)
install(TARGETS plinkwell_core EXPORT plinkwellTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT plinkwellTargets NAMESPACE plinkwell:: DESTINATION ${PLINKWELL_CMAKE_DIR} COMPONENT dev)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/plinkwellConfig.cmake.in
  ${PROJECT_BINARY_DIR}/plinkwellConfig.cmake INSTALL_DESTINATION ${PLINKWELL_CMAKE_DIR})
# 0.x releases may change the C++ interface between minor versions.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/plinkwellConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/plinkwellConfig.cmake ${PROJECT_BINARY_DIR}/plinkwellConfigVersion.cmake
  DESTINATION ${PLINKWELL_CMAKE_DIR} COMPONENT dev)

# Relative to the .pc file, so a tree installed under any prefix (or copied) still works.
file(RELATIVE_PATH PLINKWELL_PC_TO_PREFIX ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" PLINKWELL_PC_TO_PREFIX "${PLINKWELL_PC_TO_PREFIX}")
foreach(pc plinkwell plinkwell-c)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${pc}.pc.in ${PROJECT_BINARY_DIR}/${pc}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)
endforeach()
# The formats a game reads, beside the headers that read them.
install(FILES ${PROJECT_SOURCE_DIR}/docs/recipe.schema.json ${PROJECT_SOURCE_DIR}/docs/project.schema.json
  ${PROJECT_SOURCE_DIR}/docs/recipe-format.md
  DESTINATION ${CMAKE_INSTALL_DATADIR}/plinkwell COMPONENT dev)

set(plinkwell_man_dir ${PROJECT_BINARY_DIR}/man)
set(plinkwell_man_pages)
if(TARGET plinkwell-cli)
  install(TARGETS plinkwell-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
  # Made from the program's own --help, so the page says what the program says. The date is
  # the release's (the changelog's), so the page is the same on every build.
  find_program(PLINKWELL_HELP2MAN help2man REQUIRED)
  add_custom_command(OUTPUT ${plinkwell_man_dir}/plinkwell-cli.1.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${plinkwell_man_dir}
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=1798084800 ${PLINKWELL_HELP2MAN} --no-info
      --version-string=${PROJECT_VERSION} "--name=retro sound effects from the command line"
      --include=${CMAKE_CURRENT_LIST_DIR}/packaging/plinkwell-cli.h2m -o ${plinkwell_man_dir}/plinkwell-cli.1
      $<TARGET_FILE:plinkwell-cli>
    COMMAND gzip -9nf ${plinkwell_man_dir}/plinkwell-cli.1
    DEPENDS plinkwell-cli ${CMAKE_CURRENT_LIST_DIR}/packaging/plinkwell-cli.h2m VERBATIM)
  list(APPEND plinkwell_man_pages ${plinkwell_man_dir}/plinkwell-cli.1.gz)
endif()
if(TARGET plinkwell)
  install(TARGETS plinkwell RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/packaging/plinkwell.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT programs)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/packaging/plinkwell.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT programs)
  add_custom_command(OUTPUT ${plinkwell_man_dir}/plinkwell.1.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${plinkwell_man_dir}
    COMMAND gzip -9nc ${CMAKE_CURRENT_LIST_DIR}/packaging/plinkwell.1 > ${plinkwell_man_dir}/plinkwell.1.gz
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/packaging/plinkwell.1 VERBATIM)
  list(APPEND plinkwell_man_pages ${plinkwell_man_dir}/plinkwell.1.gz)
endif()
if(plinkwell_man_pages)
  add_custom_target(plinkwell_man_pages ALL DEPENDS ${plinkwell_man_pages})
  install(FILES ${plinkwell_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT programs)
endif()
