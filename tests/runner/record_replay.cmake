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

# The recording says what the run depended on, and a replay under anything else is refused with
# both values named, before anything runs. The slice exported as a folder is the same content;
# the folder with a door changed is not.
if(NOT first MATCHES "^#[^\n]*\n#[^\n]*\n#@ recording 2\n#@ runner [0-9.]+\n#@ platform desktop\n#@ step 0.016666666666666666\n#@ content (fnv1a64:[0-9a-f]+)\n")
  message(FATAL_ERROR "the recording does not begin with what the run depended on:\n${first}")
endif()
set(digest ${CMAKE_MATCH_1})
execute_process(COMMAND ${PROGRAM} content export ${WORK}/exported OUTPUT_QUIET RESULT_VARIABLE rc TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "content export: exit code ${rc}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} ${PROGRAM} play --quiet --replay ${WORK}/session.txt
                        --content ${WORK}/exported
                RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the replay over the exported slice: exit code ${rc}\n${err}")
endif()
file(READ ${WORK}/exported/scenes/harbour.json harbour)
string(REPLACE "\"sceneNumber\": 2" "\"sceneNumber\": 4" harbour "${harbour}")
file(WRITE ${WORK}/exported/scenes/harbour.json "${harbour}")
function(expect_refused option value expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} ${PROGRAM} play --replay ${WORK}/session.txt ${option} ${value}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "^tidewater: [^\n]*session.txt: ${expected}\n$" OR NOT out STREQUAL "")
    message(FATAL_ERROR "a replay with ${option} ${value}: exit code ${rc}, expected 2 with one line naming both values\n--- stderr:\n${err}--- stdout:\n${out}")
  endif()
endfunction()
expect_refused(--platform ios
  "recorded with platform desktop. this run's platform is ios [(]--platform desktop plays it[)]")
expect_refused(--step 0.05
  "recorded with step 0.016666666666666666. this run's step is 0.05 [(]--step 0.016666666666666666 plays it[)]")
expect_refused(--content ${WORK}/exported
  "recorded with content ${digest}. this run's content is fnv1a64:[0-9a-f]+ [(]the content it was recorded with plays it[)]")
