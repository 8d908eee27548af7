# Installing the library: headers, plinkwell::core and plinkwell::c with a CMake package and
# pkg-config files; plinkwell-cli and the desktop program when they are built.
include(CMakePackageConfigHelpers)
set(PLINKWELL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/plinkwell)

install(FILES ${PROJECT_SOURCE_DIR}/include/plinkwell/plinkwell.hpp ${PROJECT_SOURCE_DIR}/include/plinkwell/plinkwell_c.h
  ${PROJECT_BINARY_DIR}/include/plinkwell/version.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/plinkwell)
install(TARGETS plinkwell_core plinkwell_c EXPORT plinkwellTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT plinkwellTargets NAMESPACE plinkwell:: DESTINATION ${PLINKWELL_CMAKE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/plinkwellConfig.cmake.in
  ${PROJECT_BINARY_DIR}/plinkwellConfig.cmake INSTALL_DESTINATION ${PLINKWELL_CMAKE_DIR})
# 0.x releases may change the interface between minor versions.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/plinkwellConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/plinkwellConfig.cmake ${PROJECT_BINARY_DIR}/plinkwellConfigVersion.cmake
  DESTINATION ${PLINKWELL_CMAKE_DIR})

# Relative to the .pc file, so a tree installed under any prefix (or copied) still works.
file(RELATIVE_PATH PLINKWELL_PC_TO_PREFIX ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" PLINKWELL_PC_TO_PREFIX "${PLINKWELL_PC_TO_PREFIX}")
foreach(pc plinkwell plinkwell-c)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${pc}.pc.in ${PROJECT_BINARY_DIR}/${pc}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endforeach()

if(TARGET plinkwell-cli)
  install(TARGETS plinkwell-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(TARGET plinkwell)
  install(TARGETS plinkwell RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/packaging/plinkwell.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/packaging/plinkwell.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
