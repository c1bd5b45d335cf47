# Builds the include checks of a small house: an engine floor, and a window floor declared
# after it (as new floors are). The window may include the engine; the engine may not include
# the window, and a check that only knew the floors of its day would let it.
set(src ${WORK}/src)
file(REMOVE_RECURSE ${WORK})
file(WRITE ${src}/engine/world.cpp "#include \"engine/world.h\"\n")
file(WRITE ${src}/engine/world.h "#pragma once\n")
file(WRITE ${src}/window/window.cpp "#include \"engine/world.h\"\n#include \"window/window.h\"\n")
file(WRITE ${src}/window/window.h "#pragma once\n")
file(WRITE ${WORK}/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(floor_check LANGUAGES CXX)
include(${REPO}/cmake/floors.cmake)
tide_floor(tide_engine DIRS engine)
tide_floor(tide_window DIRS window ALLOWED engine)
")

function(run what)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE out)
  set(${what}_rc ${rc} PARENT_SCOPE)
  set(${what}_out "${out}" PARENT_SCOPE)
endfunction()

run(configure ${CMAKE_COMMAND} -S ${WORK} -B ${WORK}/build -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX})
if(NOT configure_rc EQUAL 0)
  message(FATAL_ERROR "The small house does not configure:\n${configure_out}")
endif()

run(clean ${CMAKE_COMMAND} --build ${WORK}/build --target tide_engine_layers tide_window_layers)
if(NOT clean_rc EQUAL 0)
  message(FATAL_ERROR "Includes that point downward were refused:\n${clean_out}")
endif()

# File times come from a coarse clock: an edit made in the same tick as the check's stamp would
# look no newer than it, and the build would skip the check. The edit is dated a few seconds on
# instead of waiting for the clock.
file(APPEND ${src}/engine/world.h "#include \"window/window.h\"\n")
string(TIMESTAMP now "%s" UTC)
math(EXPR later "${now} + 5")
execute_process(COMMAND touch -d @${later} ${src}/engine/world.h RESULT_VARIABLE touched)
if(NOT touched EQUAL 0)
  message(FATAL_ERROR "The edit could not be dated on")
endif()
run(upward ${CMAKE_COMMAND} --build ${WORK}/build --target tide_engine_layers)
if(upward_rc EQUAL 0)
  message(FATAL_ERROR "The engine's include of the window floor above it passed the check")
endif()
if(NOT upward_out MATCHES "engine/world.h: #include \"window/window.h\"")
  message(FATAL_ERROR "The check failed without naming the include:\n${upward_out}")
endif()
