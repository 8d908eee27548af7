# The public library: plinkwell::core (C++ interface, static) and plinkwell::c (C interface,
# shared, exporting only its plinkwell_* functions), with everything internal folded in.
include(${PROJECT_SOURCE_DIR}/cmake/plinkwell_version.cmake)
# The soname of the C library, libplinkwell.so.N, apart from the release number: the C
# interface keeps its ABI across 0.x releases, while the C++ one (a static library, which
# the CMake package calls incompatible from one minor version to the next) may change.
# Bump it whenever the ABI changes incompatibly; library_abi compares the built library
# with the dump in abi/ (scripts/update-abi.sh writes it) and fails until both agree.
set(PLINKWELL_SOVERSION 0)

file(GLOB plinkwell_library_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/studio/library/*.cpp)
list(REMOVE_ITEM plinkwell_library_sources ${PROJECT_SOURCE_DIR}/studio/library/c_api.cpp)
# The engine's and the layer studio's objects travel inside the archive, so an installed
# libplinkwell_core.a needs no internal library, and no nlohmann, beside it.
add_library(plinkwell_core STATIC ${plinkwell_library_sources} $<TARGET_OBJECTS:plinkwell_engine>
  $<TARGET_OBJECTS:plinkwell_layers>)
add_library(plinkwell::core ALIAS plinkwell_core)
set_target_properties(plinkwell_core PROPERTIES EXPORT_NAME core POSITION_INDEPENDENT_CODE ON)
target_compile_features(plinkwell_core PUBLIC cxx_std_20)
target_include_directories(plinkwell_core PUBLIC
  $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include> $<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/include>
  $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
target_link_libraries(plinkwell_core PRIVATE $<BUILD_INTERFACE:plinkwell_engine> $<BUILD_INTERFACE:plinkwell_layers>
  $<BUILD_INTERFACE:plinkwell_warnings>)
target_compile_options(plinkwell_core PRIVATE -fno-exceptions)

add_library(plinkwell_c SHARED ${PROJECT_SOURCE_DIR}/studio/library/c_api.cpp)
add_library(plinkwell::c ALIAS plinkwell_c)
set_target_properties(plinkwell_c PROPERTIES EXPORT_NAME c OUTPUT_NAME plinkwell
  VERSION ${PLINKWELL_SOVERSION}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH} SOVERSION ${PLINKWELL_SOVERSION}
  C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_include_directories(plinkwell_c PUBLIC
  $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include> $<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/include>
  $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
# The static core's symbols stay inside: only the C functions are the library's face.
target_link_libraries(plinkwell_c PRIVATE plinkwell_core $<BUILD_INTERFACE:plinkwell_engine>
  $<BUILD_INTERFACE:plinkwell_layers> $<BUILD_INTERFACE:plinkwell_warnings> -Wl,--exclude-libs,ALL
  -Wl,--version-script=${CMAKE_CURRENT_LIST_DIR}/plinkwell_c.map)
set_property(TARGET plinkwell_c APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/plinkwell_c.map)
# Debug information of the C interface's own file lets abidw record its types, not only its
# symbols; installed copies are stripped.
target_compile_options(plinkwell_c PRIVATE -fno-exceptions -g)
