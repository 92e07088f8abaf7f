# SPDX-License-Identifier: MIT
# Render tests: the real game in a window under Xvfb with Mesa's software GL takes screenshots of
# the menu, a day level and a night level, and a small checker looks at them (not blank, the
# night darker than the day, the headlit road brighter than the road behind the truck, the menu's
# play button colour on screen, the pond's water blue and moving). Not pixel-exact.
add_executable(render_check ${CMAKE_CURRENT_SOURCE_DIR}/render/render_check.cc)
target_compile_options(render_check PRIVATE ${LONGHAUL_WARNINGS})
target_include_directories(render_check PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(render_check PRIVATE lh_scene)

add_executable(window_reopen ${CMAKE_CURRENT_SOURCE_DIR}/render/window_reopen.cc)
target_compile_options(window_reopen PRIVATE ${LONGHAUL_WARNINGS})
target_include_directories(window_reopen PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(window_reopen PRIVATE lh_game lh_window lh_desktop)

find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  message(STATUS "xvfb-run not found: the render tests are left out")
  return()
endif()

set(RENDER_OUT ${CMAKE_CURRENT_BINARY_DIR}/render)
file(MAKE_DIRECTORY ${RENDER_OUT})
# Mesa, SDL and dbus keep allocations until exit: the unit tests check our own leaks.
set(RENDER_ENV "ASAN_OPTIONS=detect_leaks=0" "LIBGL_ALWAYS_SOFTWARE=1" "SDL_AUDIODRIVER=dummy")

function(longhaul_render_test name game_args checks)
  add_test(NAME render.${name}
    COMMAND ${CMAKE_COMMAND} -DLONGHAUL=$<TARGET_FILE:longhaul> -DCHECK=$<TARGET_FILE:render_check>
            -DOUT=${RENDER_OUT}/${name}.png -DDATA=${RENDER_OUT}/${name}-data
            "-DGAME_ARGS=${game_args}" "-DCHECKS=${checks}"
            -P ${CMAKE_CURRENT_SOURCE_DIR}/render/take_screenshot.cmake)
  # One at a time: parallel xvfb-run -a can race for the same display number.
  set_tests_properties(render.${name} PROPERTIES TIMEOUT 240 ENVIRONMENT "${RENDER_ENV}" FIXTURES_SETUP render_${name}
                       RESOURCE_LOCK xvfb)
endfunction()

# The window is opened once: never opened multisampled, then closed and opened again without.
longhaul_render_test(menu "--scene;1;--frames;30"
                     "colour,${RENDER_OUT}/menu.png,#fab826,1.0;blank,${RENDER_OUT}/menu.png;log,window: first frame presented (1 window opened)")
# Software GL keeps the shadow map in main memory and draws its every texel on the CPU: it gets a
# small one unless the setting asks for another size; a size that is no power of two is refused.
longhaul_render_test(day "--level;1;--frames;20"
                     "blank,${RENDER_OUT}/day.png;log,render: shadow map 512 texels (software GL);log,(1 window opened)")
longhaul_render_test(shadow_map_setting "--level;1;--frames;5;--setting;render.shadowMapSize=2048"
                     "blank,${RENDER_OUT}/shadow_map_setting.png;log,render: shadow map 2048 texels")
longhaul_render_test(shadow_map_bad_setting "--level;1;--frames;5;--setting;render.shadowMapSize=1000"
                     "blank,${RENDER_OUT}/shadow_map_bad_setting.png;log,render.shadowMapSize must be a power of two;log,render: shadow map 512 texels")
longhaul_render_test(night "--level;7;--frames;20" "blank,${RENDER_OUT}/night.png")

add_test(NAME render.night_darker_than_day
  COMMAND render_check darker ${RENDER_OUT}/night.png ${RENDER_OUT}/day.png)
set_tests_properties(render.night_darker_than_day PROPERTIES FIXTURES_REQUIRED "render_day;render_night" TIMEOUT 60)

# At night the headlights light the road ahead of the truck (just beside its cab in the chase
# view) far above the road behind it, which only the tail lamps' glow reaches.
add_test(NAME render.night_headlights_light_the_road
  COMMAND render_check brighter ${RENDER_OUT}/night.png 0.43:0.42:0.46:0.48 0.35:0.80:0.45:0.95 2)
set_tests_properties(render.night_headlights_light_the_road PROPERTIES FIXTURES_REQUIRED render_night TIMEOUT 60)

# Level 1's pond seen from the road (tests/render/pond.scn takes two pictures half a second apart):
# it looks like water, blue beside the green grass and not one flat colour, and its ripples move
# while the grass beside it stays still.
add_test(NAME render.pond
  COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" $<TARGET_FILE:longhaul> --quiet --size 1280x720
          --data-dir ${RENDER_OUT}/pond-data --scenario ${CMAKE_CURRENT_SOURCE_DIR}/render/pond.scn
  WORKING_DIRECTORY ${RENDER_OUT})
set_tests_properties(render.pond PROPERTIES TIMEOUT 240 ENVIRONMENT "${RENDER_ENV}" FIXTURES_SETUP render_pond
                     RESOURCE_LOCK xvfb)
set(POND_WATER 0.172:0.472:0.258:0.528)
set(POND_GRASS 0.30:0.58:0.36:0.66)
add_test(NAME render.pond_looks_like_water
  COMMAND render_check water ${RENDER_OUT}/pond-a.png ${POND_WATER} ${POND_GRASS})
add_test(NAME render.pond_ripples_move
  COMMAND render_check moves ${RENDER_OUT}/pond-a.png ${RENDER_OUT}/pond-b.png ${POND_WATER} ${POND_GRASS})
set_tests_properties(render.pond_looks_like_water render.pond_ripples_move PROPERTIES FIXTURES_REQUIRED render_pond
                     TIMEOUT 60)

# The window closed and opened again on the same engine: meshes, textures and the font atlas,
# whose CPU copies were freed once uploaded, are made again from their sources, and the menu
# (its play button) is drawn as before.
add_test(NAME render.window_reopen
  COMMAND xvfb-run -a -s "-screen 0 1280x720x24" $<TARGET_FILE:window_reopen> ${RENDER_OUT}/reopen-data
          ${RENDER_OUT}/reopen.png)
set_tests_properties(render.window_reopen PROPERTIES TIMEOUT 240 ENVIRONMENT "${RENDER_ENV}" FIXTURES_SETUP render_reopen
                     RESOURCE_LOCK xvfb)
add_test(NAME render.window_reopen_draws_the_menu
  COMMAND render_check colour ${RENDER_OUT}/reopen.png "#fab826" 1.0)
set_tests_properties(render.window_reopen_draws_the_menu PROPERTIES FIXTURES_REQUIRED render_reopen TIMEOUT 60)
