# Runs one script twice, each time in a fresh save folder with the same seed:
# the printed states must match byte for byte.
foreach(run 1 2)
  file(REMOVE_RECURSE ${WORK}/${run})
  file(MAKE_DIRECTORY ${WORK}/${run})
  execute_process(COMMAND ${BIN} --headless --save-dir ${WORK}/${run} --seed 1 --script ${SCRIPT}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out${run} ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run}: exit code ${rc}\n${err}")
  endif()
endforeach()
if(NOT out1 STREQUAL out2)
  message(FATAL_ERROR "the two runs printed different states:\n${out1}\n---\n${out2}")
endif()
