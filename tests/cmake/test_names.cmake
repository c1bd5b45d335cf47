# Lists the build's tests (CTEST -N in BUILD) and fails naming each one whose name holds a
# value that googletest could only print as bytes.
execute_process(COMMAND ${CTEST} -N WORKING_DIRECTORY ${BUILD} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
                TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ctest -N: exit code ${rc}\n${err}")
endif()
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]*-byte object <[^\n]*" raw "${out}")
if(raw)
  string(REPLACE ";" "\n" raw "${raw}")
  message(FATAL_ERROR "these tests are named by raw bytes; give their case a PrintTo:\n${raw}")
endif()
if(NOT out MATCHES "Total Tests: [1-9]")
  message(FATAL_ERROR "ctest -N listed no tests:\n${out}")
endif()
