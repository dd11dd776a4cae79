# Runs SCRIPT in the real window under a virtual X server (XVFB_RUN) with the
# window's clock driven, and headless, each in a fresh save folder, and
# demands the same printed state from both. The script's taps on
# "SpeedButton" choose double pace; the same script without them runs at
# normal pace headless and must print the same state but for battle.speed.
# Lines "# preset int|float|text NAME VALUE" put entries into the store first.

include(${CMAKE_CURRENT_LIST_DIR}/PresetStore.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/OwnWork.cmake)
own_work()

function(fresh_folder dir)
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
  preset_store(${dir} ${SCRIPT})
endfunction()

# run_game(name script outVar [HEADLESS] [LAUNCHER args...])
function(run_game name script outVar)
  cmake_parse_arguments(RUN "HEADLESS" "" "LAUNCHER" ${ARGN})
  set(mode "")
  if(RUN_HEADLESS)
    set(mode --headless)
  endif()
  set(dir ${WORK}/${name})
  fresh_folder(${dir})
  execute_process(COMMAND ${RUN_LAUNCHER} ${BIN} ${mode} --save-dir ${dir} --seed 1 --script ${script}
    WORKING_DIRECTORY ${dir} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name} run: exit code ${rc}\n${err}")
  endif()
  if(out STREQUAL "")
    message(FATAL_ERROR "${name} run printed no state")
  endif()
  set(${outVar} "${out}" PARENT_SCOPE)
endfunction()

run_game(headless ${SCRIPT} headless HEADLESS)
set(ENV{MERGEKEEP_DRIVEN_CLOCK} 1)
run_game(window ${SCRIPT} window LAUNCHER ${XVFB_RUN} -s "-screen 0 1280x1024x24")
if(NOT window STREQUAL headless)
  message(FATAL_ERROR "the window and the headless run printed different states\nwindow:   ${window}\nheadless: ${headless}")
endif()

file(READ ${SCRIPT} text)
# A tap holds the finger down for one frame; the normal-pace run keeps that frame.
string(REGEX REPLACE "\nclick SpeedButton\n" "\nframes 1\n" normal "${text}")
if(normal STREQUAL text)
  message(FATAL_ERROR "${SCRIPT} never taps SpeedButton")
endif()
file(WRITE ${WORK}/normal_pace.txt "${normal}")
run_game(normal ${WORK}/normal_pace.txt normal HEADLESS)
string(REPLACE "\"speed\":2" "\"speed\":1" doubled "${headless}")
if(doubled STREQUAL headless)
  message(FATAL_ERROR "the double-pace run does not show battle.speed 2")
endif()
if(NOT normal STREQUAL doubled)
  message(FATAL_ERROR "the battle at double pace ended elsewhere than at normal pace\nx2: ${headless}\nx1: ${normal}")
endif()
message("${window}")
forget_work()
