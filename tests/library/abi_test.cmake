# Compares the built C library with the ABI dump kept in abi/ (libabigail's abidiff):
# - the same ABI passes;
# - an incompatible change (a function removed, a type changed) under the same soname fails:
#   bump PLINKWELL_SOVERSION, then record the new ABI;
# - any other difference (functions added, a changed enumerator, a new soname) fails until it
#   is recorded, so the dump always describes the interface as it is; abidiff does not judge
#   every change it reports, so the message asks whether old programs still work.
# cmake -DDUMP=abi/libplinkwell.abi -DLIBRARY=build/libplinkwell.so -P abi_test.cmake
execute_process(COMMAND abidiff --no-show-locs ${DUMP} ${LIBRARY} RESULT_VARIABLE rc OUTPUT_VARIABLE report
  ERROR_VARIABLE report)
if(rc EQUAL 0)
  return()
endif()
if(NOT rc MATCHES "^[0-9]+$" OR rc LESS 4 OR rc GREATER 12)
  message(FATAL_ERROR "abidiff could not compare ${DUMP} with ${LIBRARY} (${rc}):\n${report}")
endif()
file(READ ${DUMP} dump)
string(REGEX MATCH "soname='([^']*)'" _ "${dump}")
set(recorded ${CMAKE_MATCH_1})
execute_process(COMMAND objdump -p ${LIBRARY} OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCH "SONAME +([^\n ]+)" _ "${headers}")
set(built ${CMAKE_MATCH_1})
math(EXPR incompatible "${rc} & 8")
if(incompatible AND built STREQUAL recorded)
  message(FATAL_ERROR "The C library's ABI changed incompatibly but its soname is still ${built}: bump "
    "PLINKWELL_SOVERSION in cmake/plinkwell_library.cmake, then run scripts/update-abi.sh.\n${report}")
endif()
message(FATAL_ERROR "The C library's ABI (${built}) differs from the one recorded in ${DUMP} (${recorded}). "
  "If programs built against the recorded one still work (functions added only), run scripts/update-abi.sh and "
  "commit the dump; if not (a changed type, signature or enumerator), bump PLINKWELL_SOVERSION first.\n${report}")
