# SPDX-License-Identifier: MIT
# longhaul_layer(NAME FOLDER [USES LAYER...] [LIBS TARGET...])
#
# One static library per layer, built from every .cpp under FOLDER. Its sources see their own
# folder and the folders of the layers it USES through an include tree of links made here
# (build/layer-include/NAME/engine/core -> engine/core…), and no other part of the source tree:
# `#include "engine/gl/GlMesh.h"` in a file of engine/data does not compile. USES lists every layer
# a layer may include, not only the next one down; the link dependencies follow from it.
set(LONGHAUL_LAYER_DIR_core engine/core)
function(longhaul_layer name folder)
  cmake_parse_arguments(L "" "" "USES;LIBS" ${ARGN})
  set(LONGHAUL_LAYER_DIR_${name} ${folder} CACHE INTERNAL "source folder of layer ${name}")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  add_library(lh_${name} STATIC ${sources})
  set(tree ${CMAKE_BINARY_DIR}/layer-include/${name})
  file(REMOVE_RECURSE ${tree})
  foreach(layer ${name} ${L_USES})
    set(dir ${LONGHAUL_LAYER_DIR_${layer}})
    if(NOT dir)
      message(FATAL_ERROR "layer ${name} uses ${layer}, which is not declared before it")
    endif()
    get_filename_component(parent ${tree}/${dir} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${dir} ${tree}/${dir} SYMBOLIC)
    if(NOT layer STREQUAL name)
      target_link_libraries(lh_${name} PUBLIC lh_${layer})
    endif()
  endforeach()
  target_include_directories(lh_${name} PRIVATE ${tree})
  target_compile_options(lh_${name} PRIVATE ${LONGHAUL_WARNINGS})
  target_link_libraries(lh_${name} PUBLIC ${L_LIBS})
  if(LONGHAUL_PCH)
    if(name STREQUAL "core")
      target_precompile_headers(lh_core PRIVATE ${LONGHAUL_PCH_HEADERS})
    else()
      target_precompile_headers(lh_${name} REUSE_FROM lh_core)
    endif()
  endif()
endfunction()
