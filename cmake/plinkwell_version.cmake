# The library's version header, shared by the native library and the web runtime.
set(PLINKWELL_RECIPE_FORMAT 1)
# Bump together with tests/golden/render_hashes.txt whenever a render's bits change.
set(PLINKWELL_SOUND_VERSION 1)
configure_file(${PROJECT_SOURCE_DIR}/include/plinkwell/version.h.in
  ${PROJECT_BINARY_DIR}/include/plinkwell/version.h @ONLY)
