# Include folders that hold only what a target may reach, so that a layer reaching past another
# one's public headers fails to compile. Each folder is made in the build tree at configure time
# and holds links into the source tree, one for each path given (a folder or a header, relative
# to the source root).
#
#   vorpex_include_folder(TARGET SCOPE NAME PATH...)
#     links each PATH into the folder include/NAME of the build tree and adds the folder to
#     TARGET's include directories with SCOPE (PUBLIC, PRIVATE or INTERFACE).
function(vorpex_include_folder target scope name)
  set(folder ${PROJECT_BINARY_DIR}/include/${name})
  file(REMOVE_RECURSE ${folder})
  foreach(path ${ARGN})
    get_filename_component(parent ${folder}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${folder}/${path} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} $<BUILD_INTERFACE:${folder}>)
endfunction()

# vorpex_install_headers(HEADER...): installs the headers (relative to the source root) under
# include/vorpex, each in its folder.
function(vorpex_install_headers)
  foreach(header ${ARGN})
    get_filename_component(folder ${header} DIRECTORY)
    install(FILES ${PROJECT_SOURCE_DIR}/${header}
            DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vorpex/${folder})
  endforeach()
endfunction()
