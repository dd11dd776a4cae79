# own_work(): points WORK at a folder of this run's own inside the test's
# folder, and forget_work() removes it after a run that passed (a failed run's
# folder stays for a look). Two runs of one test at the same time, such as a
# second ctest in the same build tree or a repeat run beside a full one, would
# otherwise empty each other's save folder and find each other's game holding it.
macro(own_work)
  string(RANDOM LENGTH 12 ALPHABET "0123456789abcdefghijklmnopqrstuvwxyz" _ownWorkName)
  set(WORK "${WORK}/run-${_ownWorkName}")
  file(MAKE_DIRECTORY ${WORK})
endmacro()

macro(forget_work)
  file(REMOVE_RECURSE ${WORK} ${ARGN})
endmacro()
