# plinkwell_core_library(NAME SOURCES...): one static library of the sound core.
# The core never throws: it builds without exceptions natively and for the page, so both
# builds run the same code paths.
function(plinkwell_core_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/studio)
  target_link_libraries(${name} PUBLIC nlohmann_json::nlohmann_json PRIVATE plinkwell_warnings)
  target_compile_options(${name} PRIVATE -fno-exceptions)
endfunction()
