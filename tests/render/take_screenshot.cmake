# SPDX-License-Identifier: MIT
# One render test: the game under Xvfb writes a screenshot, then render_check looks at it.
#   -DLONGHAUL=exe -DCHECK=exe -DOUT=file.png -DDATA=dir -DGAME_ARGS="--level;1" -DCHECKS="blank,FILE;log,TEXT"
file(REMOVE_RECURSE ${DATA})
file(REMOVE ${OUT})
execute_process(
  COMMAND xvfb-run -a -s "-screen 0 1280x720x24" ${LONGHAUL} --quiet --size 1280x720 --screenshot ${OUT}
          --data-dir ${DATA} ${GAME_ARGS}
  RESULT_VARIABLE run_result
  TIMEOUT 200)
if(NOT run_result EQUAL 0)
  file(READ ${DATA}/longhaul.log log_text LIMIT 4000)
  message(FATAL_ERROR "longhaul ${GAME_ARGS} exited with ${run_result}\n${log_text}")
endif()
if(NOT EXISTS ${OUT})
  message(FATAL_ERROR "longhaul ${GAME_ARGS} wrote no screenshot ${OUT}")
endif()
foreach(check ${CHECKS})
  # "log,TEXT": the run's log has a line with TEXT in it.
  if(check MATCHES "^log,(.*)$")
    set(wanted "${CMAKE_MATCH_1}")
    file(READ ${DATA}/longhaul.log log_text)
    string(FIND "${log_text}" "${wanted}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the log of longhaul ${GAME_ARGS} has no line with \"${wanted}\":\n${log_text}")
    endif()
    continue()
  endif()
  string(REPLACE "," ";" check_args "${check}")
  execute_process(COMMAND ${CHECK} ${check_args} RESULT_VARIABLE check_result)
  if(NOT check_result EQUAL 0)
    message(FATAL_ERROR "render_check ${check_args} failed")
  endif()
endforeach()
