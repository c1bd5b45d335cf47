# Runs PROGRAM's play for a long run (the slice's timeline quits at frame 400) under script(1),
# which gives it a terminal on standard output and standard error alike, with SHELL_TAIL
# appended to the command line (options, or a redirection of standard output). PROGRESS=1: the
# progress line must show; 0: it must not. With TRACE_FILE the trace must have gone there, and
# nothing else.
set(command "'${PROGRAM}' play --save-dir '${WORK}/saves' --frames 700 ${SHELL_TAIL}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy XDG_CONFIG_HOME=${WORK}/config
                        ${SCRIPT} -qec "${command}" /dev/null
                RESULT_VARIABLE rc OUTPUT_VARIABLE terminal ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${command}: exit code ${rc}\n${terminal}\n${err}")
endif()
set(progress "\rframe 60 of 700")
string(FIND "${terminal}" "${progress}" at)
if(PROGRESS AND at EQUAL -1)
  message(FATAL_ERROR "${command}: the terminal shows no progress:\n${terminal}")
endif()
if(NOT PROGRESS AND terminal MATCHES "frame [0-9]+ of 700")
  message(FATAL_ERROR "${command}: the progress line is on the terminal beside the trace:\n${terminal}")
endif()
if(TRACE_FILE)
  file(READ ${TRACE_FILE} trace)
  if(NOT trace MATCHES "^    0 facade" OR NOT trace MATCHES "\n +[0-9]+ input +quit\n" OR trace MATCHES "frame [0-9]+ of")
    message(FATAL_ERROR "${command}: the trace file is not the trace alone:\n${trace}")
  endif()
endif()
