# Run by CPack after it made the packages (CPACK_POST_BUILD_SCRIPTS). CPack's DEB generator
# gives every package with a shared library in /usr/lib a postinst and a postrm that call
# ldconfig, and no way to leave them out; the package's "activate-noawait ldconfig" trigger
# does that job already, as Debian's packages do it. Such scripts are taken out here and the
# package is built again from the same files.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  set(tree ${deb}.tree)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND dpkg-deb --raw-extract ${deb} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  set(changed FALSE)
  foreach(script postinst postrm)
    set(path ${tree}/DEBIAN/${script})
    if(EXISTS ${path})
      file(READ ${path} text)
      # Only CPack's own script: a shell header, an "if" on the action and ldconfig.
      string(REGEX REPLACE "#[^\n]*\n|set -e\n|if [^\n]*\n|fi\n|[ \t]*ldconfig\n|[ \t\n]+" "" rest "${text}")
      if(rest STREQUAL "")
        file(REMOVE ${path})
        set(changed TRUE)
      endif()
    endif()
  endforeach()
  if(changed)
    execute_process(COMMAND dpkg-deb --root-owner-group --build ${tree} ${deb} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  endif()
  file(REMOVE_RECURSE ${tree})
endforeach()
