# Records SCRIPT's session headless with --record, replays the recording
# headless from the copy of the store it started with, and demands that the
# replay ends in the recorded state (its closing expectstate passes). The
# recording with its waits lengthened (a 1 written before every count) must
# fail with exit 4 naming the field that differs. With XVFB_RUN the same session is recorded in the real window too
# (its clock driven): that recording must hold the same input on the same
# steps and replay as well.
include(${CMAKE_CURRENT_LIST_DIR}/PresetStore.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/OwnWork.cmake)
own_work()

# game(dir rc out err args...): runs the game in a save folder.
function(game dir rcVar errVar)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${dir} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  set(${rcVar} ${rc} PARENT_SCOPE)
  set(${errVar} "${err}" PARENT_SCOPE)
endfunction()

function(fresh dir)
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
endfunction()

# replay(name recording expectedExit errVar)
function(replay name recording expected errVar)
  set(dir ${WORK}/${name})
  fresh(${dir})
  if(NOT EXISTS ${recording}.prefs.sqlite3)
    message(FATAL_ERROR "${recording}: no copy of the store beside it")
  endif()
  file(COPY_FILE ${recording}.prefs.sqlite3 ${dir}/prefs.sqlite3)
  game(${dir} rc err ${BIN} --headless --seed 1 --save-dir ${dir} --script ${recording})
  if(NOT rc EQUAL expected)
    message(FATAL_ERROR "replay of ${recording}: exit code ${rc}, expected ${expected}\n${err}")
  endif()
  set(${errVar} "${err}" PARENT_SCOPE)
endfunction()

# The input lines of a recording: the header's comments and wall clock left out.
function(input_of recording outVar)
  file(STRINGS ${recording} lines)
  list(FILTER lines EXCLUDE REGEX "^(#|clockat )")
  set(${outVar} "${lines}" PARENT_SCOPE)
endfunction()

fresh(${WORK}/played)
preset_store(${WORK}/played ${SCRIPT})
set(recording ${WORK}/session.txt)
game(${WORK}/played rc err ${BIN} --headless --seed 1 --save-dir ${WORK}/played --script ${SCRIPT} --record ${recording})
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "recorded run: exit code ${rc}\n${err}")
endif()
file(STRINGS ${recording} closing REGEX "^expectstate ")
if(NOT closing)
  message(FATAL_ERROR "${recording} does not end with a check of the state")
endif()
replay(replayed ${recording} 0 err)

# Longer waits: the replay ends elsewhere.
file(READ ${recording} text)
string(REGEX REPLACE "\nframes ([0-9]+)\n" "\nframes 1\\1\n" shifted "${text}")
if(shifted STREQUAL text)
  message(FATAL_ERROR "${recording} has no wait to shift")
endif()
file(WRITE ${WORK}/shifted.txt "${shifted}")
file(COPY_FILE ${recording}.prefs.sqlite3 ${WORK}/shifted.txt.prefs.sqlite3)
replay(shifted ${WORK}/shifted.txt 4 err)
if(NOT err MATCHES "expect failed: the state differs first at [a-zA-Z]")
  message(FATAL_ERROR "the shifted replay did not name the field that differs:\n${err}")
endif()

if(XVFB_RUN)
  fresh(${WORK}/window)
  preset_store(${WORK}/window ${SCRIPT})
  set(windowRecording ${WORK}/window_session.txt)
  set(ENV{MERGEKEEP_DRIVEN_CLOCK} 1)
  game(${WORK}/window rc err ${XVFB_RUN} -s "-screen 0 1280x1024x24" ${BIN} --seed 1 --save-dir ${WORK}/window
       --script ${SCRIPT} --record ${windowRecording})
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "recorded window run: exit code ${rc}\n${err}")
  endif()
  input_of(${recording} headlessInput)
  input_of(${windowRecording} windowInput)
  if(NOT headlessInput STREQUAL windowInput)
    message(FATAL_ERROR "the window recorded other input than headless:\nwindow:   ${windowInput}\nheadless: ${headlessInput}")
  endif()
  replay(window_replayed ${windowRecording} 0 err)
endif()
forget_work()
