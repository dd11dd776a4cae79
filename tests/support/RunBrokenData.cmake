# A copy of the shipped data with one key broken must stop the game with the
# data error exit code and a message naming the file and the key.
include(${CMAKE_CURRENT_LIST_DIR}/OwnWork.cmake)
own_work()
file(MAKE_DIRECTORY ${WORK}/data ${WORK}/save)
file(GLOB files ${DATA}/*.json)
file(COPY ${files} DESTINATION ${WORK}/data)
file(READ ${WORK}/data/generalData.json text)
string(REGEX REPLACE "\"StartFood\"[ \t]*:[ \t]*[0-9]+" "\"StartFood\": \"lots\"" broken "${text}")
if(broken STREQUAL text)
  message(FATAL_ERROR "could not break StartFood in generalData.json")
endif()
file(WRITE ${WORK}/data/generalData.json "${broken}")
file(WRITE ${WORK}/run.txt "frames 5\nstate\n")
execute_process(COMMAND ${BIN} --headless --save-dir ${WORK}/save --data-dir ${WORK}/data --script ${WORK}/run.txt
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 3)
  message(FATAL_ERROR "exit code ${rc}, expected 3\n${out}\n${err}")
endif()
if(NOT err MATCHES "JSON/generalData: Gameplay.StartFood")
  message(FATAL_ERROR "the message does not name the file and key:\n${err}")
endif()

# A number too large for any reader, and nesting no data file needs, end the
# same way (they used to start a menu whose Battle button failed, or crash).
string(REPEAT "[" 100000 opening)
string(REPEAT "]" 100000 closing)
foreach(case "1e400|the number 1e400 is too large" "${opening}1${closing}|nested deeper than 256 levels")
  string(FIND "${case}" "|" bar REVERSE)
  string(SUBSTRING "${case}" 0 ${bar} value)
  math(EXPR after "${bar} + 1")
  string(SUBSTRING "${case}" ${after} -1 expected)
  string(REGEX REPLACE "\"StartFood\"[ \t]*:[ \t]*[0-9]+" "\"StartFood\": ${value}" case_text "${text}")
  file(WRITE ${WORK}/data/generalData.json "${case_text}")
  execute_process(COMMAND ${BIN} --headless --save-dir ${WORK}/save --data-dir ${WORK}/data --script ${WORK}/run.txt
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 3)
    message(FATAL_ERROR "${expected}: exit code ${rc}, expected 3")
  endif()
  if(NOT err MATCHES "JSON/generalData: Gameplay.StartFood")
    message(FATAL_ERROR "${expected}: the message does not name the file and key")
  endif()
  string(FIND "${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the message does not say: ${expected}")
  endif()
endforeach()
file(WRITE ${WORK}/data/generalData.json "${broken}")

# In the window the error stays on screen for the player (the screenshot shows
# it) and the run still ends with the data error exit code.
if(XVFB_RUN)
  file(REMOVE ${WORK}/window.png)
  execute_process(COMMAND ${XVFB_RUN} -s "-screen 0 1280x1024x24" ${BIN} --save-dir ${WORK}/save
                          --data-dir ${WORK}/data --screenshot ${WORK}/window.png
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 3)
    message(FATAL_ERROR "window: exit code ${rc}, expected 3\n${out}\n${err}")
  endif()
  if(NOT EXISTS ${WORK}/window.png)
    message(FATAL_ERROR "window: the error screen was not drawn")
  endif()
endif()
forget_work()
