# A headless run loads none of the libraries the game opens only
# when it needs them: the picture and text libraries (a headless run draws
# nothing), the sound mixer (it plays silently) and libnotify (it keeps its
# notifications in memory), nor the codecs and font engines behind them.
# The dynamic loader names every file it opens under LD_DEBUG=files. A
# screenshot, drawn, opens the picture and text libraries: the check sees them.
include(${CMAKE_CURRENT_LIST_DIR}/OwnWork.cmake)
own_work()
file(WRITE ${WORK}/battle.txt "wait 2\nstate\n")
set(lazy "libSDL2_image" "libSDL2_ttf" "libSDL2_mixer" "libnotify" "libfreetype" "libharfbuzz" "libpng16" "libtiff")
foreach(run plain screenshot)
  set(args --headless --seed 1 --save-dir ${WORK}/save-${run} --script ${WORK}/battle.txt)
  if(run STREQUAL screenshot)
    list(APPEND args --screenshot ${WORK}/shot.png)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_DEBUG=files ${BIN} ${args}
    RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the ${run} headless run failed (${rc}):\n${err}")
  endif()
  foreach(name ${lazy})
    string(FIND "${err}" "file=${name}" at)
    if(run STREQUAL plain AND NOT at EQUAL -1)
      message(FATAL_ERROR "a headless run loaded ${name}")
    endif()
    if(run STREQUAL screenshot AND NOT at EQUAL -1)
      set(seen_${name} TRUE)
    endif()
  endforeach()
endforeach()
foreach(name libSDL2_image libSDL2_ttf)
  if(NOT seen_${name})
    message(FATAL_ERROR "a headless screenshot did not show ${name} being loaded: the check would not see it")
  endif()
endforeach()
forget_work()
