# A second game started in a window on a save folder that another game holds
# says so on the screen (the store notice), plays without touching the
# folder, and leaves the other game's store as it was.
include(${CMAKE_CURRENT_LIST_DIR}/OwnWork.cmake)
own_work()
file(MAKE_DIRECTORY ${WORK}/save)
file(WRITE ${WORK}/first.txt "frames 3\nquit\n")
execute_process(COMMAND ${BIN} --headless --save-dir ${WORK}/save --script ${WORK}/first.txt
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the first game failed (${rc})")
endif()
file(SHA256 ${WORK}/save/prefs.sqlite3 before)
# flock holds the folder's lock, as the running first game would.
execute_process(COMMAND flock ${WORK}/save/mergekeep.lock
                        ${XVFB_RUN} -s "-screen 0 1280x1024x24" ${BIN} --save-dir ${WORK}/save --script ${SCRIPT}
                        --screenshot ${WORK}/second.png
  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the second game failed (${rc}):\n${err}")
endif()
if(NOT out MATCHES "is in use by another running game")
  message(FATAL_ERROR "the window did not say that the folder is in use:\n${out}\n${err}")
endif()
file(SHA256 ${WORK}/save/prefs.sqlite3 after)
if(NOT before STREQUAL after)
  message(FATAL_ERROR "the second game changed the first one's store")
endif()
forget_work()
