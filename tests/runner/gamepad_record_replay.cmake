# A session with a real gamepad (record_gamepad drives an SDL virtual game controller outside the
# timeline) is recorded; the recording replays to the same trace, and holds what the pad did.
set(env SDL_VIDEODRIVER=dummy XDG_CONFIG_HOME=${WORK}/config)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/timeline.txt "# Only the player's own gamepad, which the timeline does not drive.\n20 inspect Bell\n30 quit\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} ${RECORDER} ${WORK}/timeline.txt ${WORK}/session.txt
                        ${WORK}/recorded-trace.txt ${WORK}/saves
                RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "recording: exit code ${rc}\n${err}")
endif()
file(READ ${WORK}/session.txt recording)
set(expected "\n3 gamepad attach\n5 gamepad press A\n6 gamepad axis LeftStickX 0.5\n8 gamepad release A\n"
             "9 gamepad press RightBumper\n9 gamepad axis LeftStickY -1\n11 gamepad release RightBumper\n"
             "11 gamepad axis LeftStickX 0\n11 gamepad axis LeftStickY 0\n12 gamepad press DpadEast\n"
             "13 gamepad release DpadEast\n15 gamepad detach\n20 inspect Bell\n30 quit\n$")
string(CONCAT expected ${expected})
if(NOT recording MATCHES "${expected}")
  message(FATAL_ERROR "the recording misses what the gamepad did (${WORK}/session.txt):\n${recording}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} ${PROGRAM} play --replay ${WORK}/session.txt
                        --save-dir ${WORK}/saves --trace ${WORK}/replayed-trace.txt
                RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "replay: exit code ${rc}\n${err}")
endif()
file(READ ${WORK}/recorded-trace.txt recorded)
file(READ ${WORK}/replayed-trace.txt replayed)
if(NOT recorded MATCHES "joypad 0: ButtonADown")
  message(FATAL_ERROR "the game did not see the gamepad (${WORK}/recorded-trace.txt)")
endif()
if(NOT replayed STREQUAL recorded)
  message(FATAL_ERROR "the replay's trace differs: diff -u ${WORK}/recorded-trace.txt ${WORK}/replayed-trace.txt")
endif()
