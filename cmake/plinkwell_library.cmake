# The public library: plinkwell::core (C++ interface, static) and plinkwell::c (C interface,
# shared, exporting only its plinkwell_* functions), with everything internal folded in.
include(${PROJECT_SOURCE_DIR}/cmake/plinkwell_version.cmake)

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
  VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}
  C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_include_directories(plinkwell_c PUBLIC
  $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include> $<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/include>
  $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
# The static core's symbols stay inside: only the C functions are the library's face.
target_link_libraries(plinkwell_c PRIVATE plinkwell_core $<BUILD_INTERFACE:plinkwell_engine>
  $<BUILD_INTERFACE:plinkwell_layers> $<BUILD_INTERFACE:plinkwell_warnings> -Wl,--exclude-libs,ALL)
target_compile_options(plinkwell_c PRIVATE -fno-exceptions)
