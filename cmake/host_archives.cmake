# The programs link libpng, zlib and libsixel from the static archives that Debian's -dev
# packages ship beside the shared libraries: the dynamic loader then maps and binds libc and
# libm only, where it relocated about 6,000 entries of those libraries before. Where an archive is
# missing, the shared library is linked as before. The installed package still names PNG::PNG,
# which a consuming project finds for itself.

find_library(VORPEX_ZLIB_ARCHIVE NAMES libz.a)
find_library(VORPEX_PNG_ARCHIVE NAMES libpng16.a)
if(VORPEX_ZLIB_ARCHIVE AND VORPEX_PNG_ARCHIVE)
  # FindZLIB and FindPNG take a library that is named already; these shadow what an earlier
  # configure may have cached.
  set(ZLIB_LIBRARY ${VORPEX_ZLIB_ARCHIVE})
  set(ZLIB_LIBRARY_RELEASE ${VORPEX_ZLIB_ARCHIVE})
  set(PNG_LIBRARY ${VORPEX_PNG_ARCHIVE})
  set(PNG_LIBRARY_RELEASE ${VORPEX_PNG_ARCHIVE})
endif()
find_package(PNG REQUIRED)

# vorpex_link_sixel(TARGET): libsixel (found by pkg-config as SIXEL) into TARGET, from its
# archive where there is one.
function(vorpex_link_sixel target)
  find_library(VORPEX_SIXEL_ARCHIVE NAMES libsixel.a HINTS ${SIXEL_LIBRARY_DIRS})
  if(VORPEX_SIXEL_ARCHIVE)
    target_include_directories(${target} PRIVATE ${SIXEL_INCLUDE_DIRS})
    target_link_libraries(${target} PRIVATE ${VORPEX_SIXEL_ARCHIVE} m)
  else()
    target_link_libraries(${target} PRIVATE PkgConfig::SIXEL)
  endif()
endfunction()

# vorpex_link_libedit(TARGET): line editing and history (libedit, found by pkg-config as
# LIBEDIT) into TARGET, from the archives of libedit and of what it needs (terminfo, libbsd and
# libmd) where they all are.
function(vorpex_link_libedit target)
  find_library(VORPEX_EDIT_ARCHIVE NAMES libedit.a HINTS ${LIBEDIT_LIBRARY_DIRS})
  find_library(VORPEX_TINFO_ARCHIVE NAMES libtinfo.a)
  find_library(VORPEX_BSD_ARCHIVE NAMES libbsd.a)
  find_library(VORPEX_MD_ARCHIVE NAMES libmd.a)
  if(VORPEX_EDIT_ARCHIVE AND VORPEX_TINFO_ARCHIVE AND VORPEX_BSD_ARCHIVE AND VORPEX_MD_ARCHIVE)
    target_include_directories(${target} PRIVATE ${LIBEDIT_INCLUDE_DIRS})
    target_link_libraries(${target} PRIVATE ${VORPEX_EDIT_ARCHIVE} ${VORPEX_TINFO_ARCHIVE}
                          ${VORPEX_BSD_ARCHIVE} ${VORPEX_MD_ARCHIVE})
  else()
    target_link_libraries(${target} PRIVATE PkgConfig::LIBEDIT)
  endif()
endfunction()
