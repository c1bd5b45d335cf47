# Plays the built-in slice on Android with the host answering the review question at the door
# back to the harbour yes, then no: yes changes the scene at once, no shows the interstitial
# first and changes the scene when the ad is over.
string(REPLACE "|" ";" ENV "${ENV}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(READ ${TIMELINE} timeline)
if(NOT timeline MATCHES "\n370 host review no\n")
  message(FATAL_ERROR "${TIMELINE} no longer answers the review at frame 370")
endif()
foreach(answer yes no)
  string(REPLACE "\n370 host review no\n" "\n370 host review ${answer}\n" changed "${timeline}")
  file(WRITE ${WORK}/review-${answer}.txt "${changed}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${ENV} XDG_CONFIG_HOME=${WORK}/config-${answer}
                          ${PROGRAM} play --platform android --timeline ${WORK}/review-${answer}.txt
                          --save-dir ${WORK}/saves-${answer}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE trace ERROR_VARIABLE err TIMEOUT 120)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "review ${answer}: exit code ${rc}\n${err}")
  endif()
  if(answer STREQUAL "yes")
    set(expected "  372 facade +RequestReviewIfRelevant[(][)]\n(  372 [^\n]*\n)*  372 scene +Harbour opened alone")
  else()
    set(expected "  372 facade +RequestReviewIfRelevant[(][)]\n  372 facade +ShowAd[(]\"[{]orvana:ad.changescene[}]\", callback[)]\n(.*\n)?  380 scene +Harbour opened alone")
  endif()
  if(NOT trace MATCHES "${expected}")
    file(WRITE ${WORK}/trace-${answer}.txt "${trace}")
    message(FATAL_ERROR "review ${answer}: the trace (${WORK}/trace-${answer}.txt) does not match '${expected}'")
  endif()
  if(answer STREQUAL "yes" AND trace MATCHES "  37[0-9] facade +ShowAd")
    message(FATAL_ERROR "review yes: the interstitial showed although the host took the moment for a review")
  endif()
endforeach()
