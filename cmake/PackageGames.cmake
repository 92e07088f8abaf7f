# SPDX-License-Identifier: MIT
# Run by CPack after it has installed the game into its staging folder: Debian keeps games in
# /usr/games, so the package's binary goes there. The assets stay at ../share/longhaul from it, as
# from bin/, so the game finds them the same way.
file(GLOB_RECURSE binaries "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*bin/longhaul")
foreach(binary ${binaries})
  get_filename_component(bindir ${binary} DIRECTORY)
  get_filename_component(usr ${bindir} DIRECTORY)
  file(MAKE_DIRECTORY ${usr}/games)
  file(RENAME ${binary} ${usr}/games/longhaul)
  file(GLOB left ${bindir}/*)
  if(NOT left)
    file(REMOVE_RECURSE ${bindir})
  endif()
endforeach()
