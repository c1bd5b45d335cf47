# Output the runner cannot write is a failed run with its reason, never a silent exit 0: each
# command below writes onto /dev/full, or onto a disk that fills (a file-size limit of 512 bytes
# stands in for it), and must exit 1 naming what it lost.
# PROGRAM: the runner; WORK: a folder of its own; SAVE: a saved game that reads; CONTENT: a sound
# content folder.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(cases
  "trace onto /dev/full|play --frames 30 --trace /dev/full|cannot write the trace /dev/full: No space left on device"
  "JSON-lines trace onto /dev/full|play --frames 30 --trace-format jsonl --trace /dev/full|cannot write the trace /dev/full: No space left on device"
  "recording onto /dev/full|play --frames 30 --quiet --record /dev/full|cannot write the recording /dev/full: No space left on device"
  "the trace on standard output onto /dev/full|play --frames 30 >/dev/full|cannot write the standard output: No space left on device"
  "a trace onto a disk that fills|ulimit -f 1 && play --trace ${WORK}/trace.txt|cannot write the trace ${WORK}/trace.txt: File too large"
  "a recording onto a disk that fills|ulimit -f 1 && play --quiet --record ${WORK}/record.txt|cannot write the recording ${WORK}/record.txt: File too large"
  "save show onto /dev/full|save show ${SAVE} >/dev/full|the output could not be written: No space left on device"
  "save check onto /dev/full|save check ${SAVE} >/dev/full|the output could not be written: No space left on device"
  "content check onto /dev/full|content check ${CONTENT} >/dev/full|cannot write the standard output: No space left on device"
  "content export onto /dev/full|content export ${WORK}/export >/dev/full|cannot write the standard output: No space left on device")
set(failures "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 what)
  list(GET parts 1 arguments)
  list(GET parts 2 reason)
  # A disk that fills: the limit is in 512-byte blocks, and with its signal ignored a write past
  # it fails with EFBIG.
  set(limit "")
  if(arguments MATCHES "^(ulimit -f [0-9]+ && )(.*)$")
    set(limit "${CMAKE_MATCH_1}")
    set(arguments "${CMAKE_MATCH_2}")
  endif()
  execute_process(COMMAND sh -c "${limit}trap '' XFSZ; exec \"$0\" ${arguments}" ${PROGRAM}
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET TIMEOUT 60)
  if(NOT rc EQUAL 1)
    string(APPEND failures "\n  ${what}: exit code ${rc}, expected 1\n${err}")
  elseif(NOT err MATCHES "tidewater: ${reason}\n")
    string(APPEND failures "\n  ${what}: standard error does not say 'tidewater: ${reason}':\n${err}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
