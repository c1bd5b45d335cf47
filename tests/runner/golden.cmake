# Plays the built-in slice on PLATFORM RUNS times (default 1) under ENV ("|"-separated
# NAME=VALUE pairs) and compares each trace with GOLDEN byte for byte. The trace of a failed
# run is kept beside the test (ACTUAL) for a diff; scripts/update-golden.sh rewrites the goldens.
if(NOT RUNS)
  set(RUNS 1)
endif()
string(REPLACE "|" ";" ENV "${ENV}")
file(READ ${GOLDEN} expected)
foreach(run RANGE 1 ${RUNS})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${ENV} ${PROGRAM} play --platform ${PLATFORM} --save-dir ${SAVES}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE trace ERROR_VARIABLE err TIMEOUT 120)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run}: exit code ${rc}\n${err}")
  endif()
  if(NOT trace STREQUAL expected)
    file(WRITE ${ACTUAL} "${trace}")
    message(FATAL_ERROR "run ${run}: the ${PLATFORM} trace differs from ${GOLDEN}:\n  diff -u ${GOLDEN} ${ACTUAL}\n"
                        "(after an intended change: bash scripts/update-golden.sh)")
  endif()
endforeach()
