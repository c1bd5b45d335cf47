# The slice walked with a gamepad alone from the command line, as scripts/walk-slice.sh walks it
# in a window, here headless: the runner plugs in a pad played from scripts/walk-pad.txt; the
# session is recorded and replays to the same trace, which goes harbour to harbour.
set(env SDL_VIDEODRIVER=dummy XDG_CONFIG_HOME=${WORK}/config)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/empty.txt "# the pad does everything\n")
file(STRINGS ${SCRIPT} events REGEX "^[0-9]+ ")
list(GET events -1 last)
string(REGEX MATCH "^[0-9]+" last ${last})
math(EXPR frames "${last} + 1")
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} ${PROGRAM} play --timeline ${WORK}/empty.txt
                        --gamepad-script ${SCRIPT} --frames ${frames} --record ${WORK}/session.txt
                        --save-dir ${WORK}/saves --trace ${WORK}/walked.txt
                RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the walk: exit code ${rc}\n${err}")
endif()
file(READ ${WORK}/walked.txt walked)
foreach(step "Cellar opened alone" "the active scene is now Lighthouse" "The inventory holds 1 of item 7"
             "Keeper: The lamp has burned" "The conversation is over" "Lighthouse closed\n[^\n]*the active scene is now Harbour")
  if(NOT walked MATCHES "${step}")
    message(FATAL_ERROR "the walk never got to '${step}' (${WORK}/walked.txt)")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} ${PROGRAM} play --replay ${WORK}/session.txt
                        --save-dir ${WORK}/saves-replay --trace ${WORK}/replayed.txt
                RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "replay: exit code ${rc}\n${err}")
endif()
file(READ ${WORK}/replayed.txt replayed)
if(NOT replayed STREQUAL walked)
  message(FATAL_ERROR "the replay's trace differs: diff -u ${WORK}/walked.txt ${WORK}/replayed.txt")
endif()
