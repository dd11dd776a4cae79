# Runs automation scripts in one fresh save folder: SCRIPT alone, or SCRIPTS
# (separated by "|") one after the other, as restarts of the game. A script
# may name the exit code it expects on a first line "# exit N" (default 0).
# Lines "# preset int|float|text NAME VALUE" at the top of the first script put
# entries into the store before the game starts (a player who is further along).
# Lines "# stderr contains TEXT" demand that the script's run prints TEXT on
# its error stream (what a failing command says). Lines "# file NAME contains TEXT" demand that, once that script has run, the
# file NAME in the save folder holds TEXT (what the game writes beside its store).
# With TWICE, everything runs twice in fresh folders and the printed states
# must match byte for byte (same data, same seed, same script).
if(DEFINED SCRIPTS)
  string(REPLACE "|" ";" list "${SCRIPTS}")
else()
  set(list ${SCRIPT})
endif()

include(${CMAKE_CURRENT_LIST_DIR}/PresetStore.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/OwnWork.cmake)
own_work()

function(check_files dir script)
  file(STRINGS ${script} demands REGEX "^# file ")
  foreach(line ${demands})
    if(NOT line MATCHES "^# file ([^ ]+) contains (.+)$")
      message(FATAL_ERROR "${script}: bad file line: ${line}")
    endif()
    set(name "${CMAKE_MATCH_1}")
    set(text "${CMAKE_MATCH_2}")
    if(NOT EXISTS ${dir}/${name})
      message(FATAL_ERROR "${script}: the game wrote no ${name} in the save folder")
    endif()
    file(READ ${dir}/${name} content)
    string(FIND "${content}" "${text}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${script}: ${name} does not hold ${text}:\n${content}")
    endif()
  endforeach()
endfunction()

function(run_all dir outVar)
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
  list(GET list 0 firstScript)
  preset_store(${dir} ${firstScript})
  set(all "")
  foreach(script ${list})
    file(STRINGS ${script} first LIMIT_COUNT 1)
    set(expected 0)
    if(first MATCHES "^# exit ([0-9]+)")
      set(expected ${CMAKE_MATCH_1})
    endif()
    execute_process(COMMAND ${BIN} --headless --save-dir ${dir} --seed 1 --script ${script}
      WORKING_DIRECTORY ${dir} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    message("${script}:\n${out}")
    if(NOT rc EQUAL expected)
      message(FATAL_ERROR "${script}: exit code ${rc}, expected ${expected}\n${err}")
    endif()
    check_files(${dir} ${script})
    file(STRINGS ${script} said REGEX "^# stderr contains ")
    foreach(line ${said})
      string(REGEX REPLACE "^# stderr contains " "" text "${line}")
      string(FIND "${err}" "${text}" at)
      if(at EQUAL -1)
        message(FATAL_ERROR "${script}: the error stream does not say ${text}:\n${err}")
      endif()
    endforeach()
    string(APPEND all "${out}")
  endforeach()
  set(${outVar} "${all}" PARENT_SCOPE)
endfunction()

run_all(${WORK} first)
if(TWICE)
  run_all(${WORK}_again second)
  if(NOT first STREQUAL second)
    message(FATAL_ERROR "the two runs printed different states")
  endif()
endif()
forget_work(${WORK}_again)
