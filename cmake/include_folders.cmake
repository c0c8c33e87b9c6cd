# Include folders that hold only what a target may reach, so that a layer reaching past another
# one's public headers fails to compile. Each folder is made in the build tree at configure time
# and holds one link into the source tree: the layer's folder.
#
#   vorpex_include_folder(TARGET SCOPE NAME FOLDER)
#     links FOLDER (relative to the source root) into the folder include/NAME of the build tree
#     and gives TARGET, with SCOPE (PUBLIC, PRIVATE or INTERFACE), a header file set of every
#     header under it, based there: the folder is on the include path of TARGET (and, but for
#     PRIVATE, of what links it), and install(TARGETS ... FILE_SET HEADERS) installs exactly
#     those headers. A header added to the folder is in the set at the next configure.
function(vorpex_include_folder target scope name folder)
  set(base ${PROJECT_BINARY_DIR}/include/${name})
  file(REMOVE_RECURSE ${base})
  get_filename_component(parent ${base}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${base}/${folder} SYMBOLIC)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
       ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  list(TRANSFORM headers PREPEND ${base}/)
  target_sources(${target} ${scope} FILE_SET HEADERS BASE_DIRS ${base} FILES ${headers})
endfunction()
