# Runs automation scripts in one fresh save folder: SCRIPT alone, or SCRIPTS
# (separated by "|") one after the other, as restarts of the game. A script
# may name the exit code it expects on a first line "# exit N" (default 0).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
if(DEFINED SCRIPTS)
  string(REPLACE "|" ";" list "${SCRIPTS}")
else()
  set(list ${SCRIPT})
endif()
foreach(script ${list})
  file(STRINGS ${script} first LIMIT_COUNT 1)
  set(expected 0)
  if(first MATCHES "^# exit ([0-9]+)")
    set(expected ${CMAKE_MATCH_1})
  endif()
  execute_process(COMMAND ${BIN} --headless --save-dir ${WORK} --seed 1 --script ${script}
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${script}:\n${out}")
  if(NOT rc EQUAL expected)
    message(FATAL_ERROR "${script}: exit code ${rc}, expected ${expected}\n${err}")
  endif()
endforeach()
