# Records a session of the built-in slice, replays the recording, and checks that the replay's
# trace is the recorded session's byte for byte, and that a replay of the replay records the
# same timeline again.
set(env SDL_VIDEODRIVER=dummy XDG_CONFIG_HOME=${WORK}/config)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} ${PROGRAM} play --record ${WORK}/session.txt
                RESULT_VARIABLE rc OUTPUT_VARIABLE recorded ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "recording: exit code ${rc}\n${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} ${PROGRAM} play --replay ${WORK}/session.txt
                        --record ${WORK}/again.txt
                RESULT_VARIABLE rc OUTPUT_VARIABLE replayed ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "replay: exit code ${rc}\n${err}")
endif()
if(NOT replayed STREQUAL recorded)
  file(WRITE ${WORK}/recorded-trace.txt "${recorded}")
  file(WRITE ${WORK}/replayed-trace.txt "${replayed}")
  message(FATAL_ERROR "the replay's trace differs: diff -u ${WORK}/recorded-trace.txt ${WORK}/replayed-trace.txt")
endif()
file(READ ${WORK}/session.txt first)
file(READ ${WORK}/again.txt second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "a replay records another timeline: diff -u ${WORK}/session.txt ${WORK}/again.txt")
endif()
if(NOT first MATCHES "\n20 host ad-complete\n.*\n362 save 1\n.*\n400 quit\n$")
  message(FATAL_ERROR "the recording misses what the session received:\n${first}")
endif()
