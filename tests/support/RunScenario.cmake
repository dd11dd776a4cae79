# Runs one automation script in a fresh save folder. A script may name the exit
# code it expects on a first line "# exit N" (default 0).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${SCRIPT} first LIMIT_COUNT 1)
set(expected 0)
if(first MATCHES "^# exit ([0-9]+)")
  set(expected ${CMAKE_MATCH_1})
endif()
execute_process(COMMAND ${BIN} --headless --save-dir ${WORK} --seed 1 --script ${SCRIPT}
  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT rc EQUAL expected)
  message(FATAL_ERROR "exit code ${rc}, expected ${expected}\n${err}")
endif()
