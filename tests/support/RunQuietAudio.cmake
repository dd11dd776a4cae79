# The window starts on whatever sound device the machine has (none on a
# server): the sound libraries print nothing to stderr themselves, and the
# game says in exactly one line of its log which device it plays on.
include(${CMAKE_CURRENT_LIST_DIR}/OwnWork.cmake)
own_work()
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/quit.txt "frames 3\nquit\n")
execute_process(COMMAND ${XVFB_RUN} -s "-screen 0 1280x1024x24" ${BIN} --save-dir ${WORK}/save --script ${WORK}/quit.txt
  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game failed (${rc}):\n${err}")
endif()
if(err MATCHES "ALSA lib|snd_|pulse|jack")
  message(FATAL_ERROR "a sound library wrote to stderr:\n${err}")
endif()
# The terminal shows only what a player can act on: the device line is in the log.
file(READ ${WORK}/save/mergekeep.log log)
string(REGEX MATCHALL "(^|\n)\\[[a-z]+\\] Audio: [^\n]*" lines "${log}")
list(LENGTH lines count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one line about the sound device, got ${count}:\n${log}")
endif()
forget_work()
