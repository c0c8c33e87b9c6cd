# vorpex_program(TARGET NAME DESCRIPTION): installs the program TARGET (named NAME) into bin/,
# and, when help2man is found, makes its man page from its --help and --version at build time
# (man/NAME.1 in the build tree) and installs that into share/man/man1. DESCRIPTION is the
# page's one-line NAME section.
find_program(VORPEX_HELP2MAN help2man)
if(NOT VORPEX_HELP2MAN AND NOT CMAKE_CROSSCOMPILING)
  message(STATUS "help2man not found: the programs are built without man pages "
                 "(Debian's help2man package makes them)")
endif()

function(vorpex_program target name description)
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  if(NOT VORPEX_HELP2MAN OR CMAKE_CROSSCOMPILING)
    return()
  endif()
  set(page ${PROJECT_BINARY_DIR}/man/${name}.1)
  add_custom_command(OUTPUT ${page}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
                     COMMAND ${CMAKE_COMMAND} -E env VORPEX_DISPLAY=none
                             ${VORPEX_HELP2MAN} --no-info --name=${description}
                             --output=${page} $<TARGET_FILE:${target}>
                     DEPENDS ${target}
                     COMMENT "Making the man page ${name}.1 from ${name} --help"
                     VERBATIM)
  add_custom_target(${name}_man_page ALL DEPENDS ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
