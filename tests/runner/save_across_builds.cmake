# A saved game crosses between two builds of the runner (PROGRAM and OTHER: the GCC build and
# the libc++ one, or one runner twice): what one saves the other loads, and saving it again
# gives the same bytes. Each plays the built-in slice to its save; both saves must be the same
# bytes; each loads the other's and saves it again. FIXTURE, a saved game whose floats take
# every form of their text (exponents, seven and nine digits, the ends of the range), is loaded
# and saved again by one and then the other, and must come back byte for byte.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(reload ${WORK}/reload.txt)
file(WRITE ${reload} "1 load 1\n5 save 2\n6 quit\n")

# play(<program> <folder> [timeline]): plays with its own preferences and saves in <folder>.
function(play program folder)
  set(timeline)
  if(ARGN)
    set(timeline --timeline ${ARGN})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy XDG_CONFIG_HOME=${folder}/config
                          ${program} play --quiet --save-dir ${folder}/saves ${timeline}
                  RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 60)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${program} play in ${folder}: exit code ${rc}\n${err}")
  endif()
endfunction()

# reload(<program> <slot file> <folder>): loads the slot file as slot 1, saves it as slot 2, and
# checks that slot 2 holds the same bytes.
function(reload program slot folder)
  file(MAKE_DIRECTORY ${folder}/saves)
  file(COPY_FILE ${slot} ${folder}/saves/save_1.json)
  play(${program} ${folder} ${reload})
  if(NOT EXISTS ${folder}/saves/save_2.json)
    message(FATAL_ERROR "${program} saved nothing after loading ${slot}")
  endif()
  file(READ ${slot} before)
  file(READ ${folder}/saves/save_2.json after)
  if(NOT before STREQUAL after)
    message(FATAL_ERROR "${program} loaded ${slot} and saved it again otherwise:\n${before}\n---\n${after}")
  endif()
endfunction()

play(${PROGRAM} ${WORK}/this)
play(${OTHER} ${WORK}/other)
file(READ ${WORK}/this/saves/save_1.json this)
file(READ ${WORK}/other/saves/save_1.json other)
if(NOT this STREQUAL other)
  message(FATAL_ERROR "the two builds save the slice differently:\n${this}\n---\n${other}")
endif()
reload(${OTHER} ${WORK}/this/saves/save_1.json ${WORK}/this-by-other)
reload(${PROGRAM} ${WORK}/other/saves/save_1.json ${WORK}/other-by-this)

reload(${PROGRAM} ${FIXTURE} ${WORK}/fixture-by-this)
reload(${OTHER} ${WORK}/fixture-by-this/saves/save_2.json ${WORK}/fixture-by-other)
