# tide_add_run_cases(PREFIX LABEL TIMEOUT PROGRAM CASE...): one test a case, each running PROGRAM
# through expect_run.cmake. A case is "name|arguments|environment|exit code|standard error|standard
# output": arguments and environment ","- and "|"-separated, the two outputs regular expressions
# (an empty standard output must be empty; an empty standard error is not checked).
set(TIDE_EXPECT_RUN ${CMAKE_CURRENT_LIST_DIR}/expect_run.cmake)
function(tide_add_run_cases prefix label timeout program)
  foreach(case IN LISTS ARGN)
    # A list would drop its empty fields: take the six apart with one expression.
    set(fields "^([^|]*)\\|([^|]*)\\|(.*)\\|([0-9]+)\\|([^|]*)\\|([^|]*)$")
    string(REGEX REPLACE "${fields}" "\\1" name "${case}")
    string(REGEX REPLACE "${fields}" "\\2" arguments "${case}")
    string(REGEX REPLACE "${fields}" "\\3" environment "${case}")
    string(REGEX REPLACE "${fields}" "\\4" rc "${case}")
    string(REGEX REPLACE "${fields}" "\\5" stderr "${case}")
    string(REGEX REPLACE "${fields}" "\\6" stdout "${case}")
    set(checks)
    if(stdout)
      list(APPEND checks "-DSTDOUT=${stdout}")
    else()
      list(APPEND checks -DSTDOUT_EMPTY=1)
    endif()
    if(stderr)
      list(APPEND checks "-DSTDERR=${stderr}")
    endif()
    add_test(NAME ${prefix}${name}
      COMMAND ${CMAKE_COMMAND} -DPROGRAM=${program} "-DARGS=${arguments}" "-DENV=${environment}"
              -DRC=${rc} ${checks} -P ${TIDE_EXPECT_RUN})
    set_tests_properties(${prefix}${name} PROPERTIES LABELS ${label} TIMEOUT ${timeout})
  endforeach()
endfunction()
