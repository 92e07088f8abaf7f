# SPDX-License-Identifier: MIT
# Run by CPack after it has installed the game into its staging folder: Debian keeps games in
# /usr/games, so the package's binary goes there. The assets stay at ../share/longhaul from it, as
# from bin/, so the game finds them the same way.
set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(EXISTS "${usr}/bin/longhaul")
  file(MAKE_DIRECTORY "${usr}/games")
  file(RENAME "${usr}/bin/longhaul" "${usr}/games/longhaul")
  file(GLOB left "${usr}/bin/*")
  if(NOT left)
    file(REMOVE_RECURSE "${usr}/bin")
  endif()
endif()
