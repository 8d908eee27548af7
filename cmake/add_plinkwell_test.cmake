# add_plinkwell_test(NAME SOURCES... LIBS libs...): one GoogleTest binary registered with CTest.
function(add_plinkwell_test name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main plinkwell_warnings)
  target_compile_definitions(${name} PRIVATE PLINKWELL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    PLINKWELL_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # Parameterised cases are named by index; their values print in the failure message.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()
