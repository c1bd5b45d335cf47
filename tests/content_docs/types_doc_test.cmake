# Fails when docs/types.md is not what `tidewater content types` prints now.
execute_process(COMMAND ${PROGRAM} content types OUTPUT_FILE ${WORK}/types.md RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "tidewater content types exited with ${status}")
endif()
file(READ ${WORK}/types.md listed)
file(READ ${DOC} written)
if(NOT listed STREQUAL written)
  message(FATAL_ERROR "docs/types.md differs from `tidewater content types` (${WORK}/types.md); "
                      "bash scripts/update-types-doc.sh writes it again")
endif()
