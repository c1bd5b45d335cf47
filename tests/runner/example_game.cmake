# Checks the example game in CONTENT, then plays it (its own timeline.txt) on PLATFORM RUNS times
# (default 1) under ENV ("|"-separated NAME=VALUE pairs) and compares each trace with EXPECTED byte
# for byte. A differing trace is kept as ACTUAL for a diff.
if(NOT RUNS)
  set(RUNS 1)
endif()
string(REPLACE "|" ";" ENV "${ENV}")
execute_process(COMMAND ${PROGRAM} content check ${CONTENT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0 OR NOT out MATCHES "the content is sound \\(3 scenes\\)\n$")
  message(FATAL_ERROR "content check of ${CONTENT}: exit code ${rc}\n${out}${err}")
endif()
file(READ ${EXPECTED} expected)
foreach(run RANGE 1 ${RUNS})
  file(REMOVE_RECURSE ${WORK})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${ENV} XDG_CONFIG_HOME=${WORK}/config
                          ${PROGRAM} play --platform ${PLATFORM} --content ${CONTENT} --save-dir ${WORK}/saves
                  RESULT_VARIABLE rc OUTPUT_VARIABLE trace ERROR_VARIABLE err TIMEOUT 120)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run}: exit code ${rc}\n${err}")
  endif()
  if(NOT trace STREQUAL expected)
    file(WRITE ${ACTUAL} "${trace}")
    message(FATAL_ERROR "run ${run}: the ${PLATFORM} trace differs from ${EXPECTED}:\n  diff -u ${EXPECTED} ${ACTUAL}")
  endif()
endforeach()
