# Plays the built-in slice and shows its saved game: every save-data component of the system is
# in it, each under its object's name, and save check finds it sound.
file(REMOVE_RECURSE ${WORK})
set(env SDL_VIDEODRIVER=dummy XDG_CONFIG_HOME=${WORK}/config)
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} ${PROGRAM} play --quiet --save-dir ${WORK}/saves
                RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "play: exit code ${rc}\n${err}")
endif()
execute_process(COMMAND ${PROGRAM} save show ${WORK}/saves/save_1.json --content ${CONTENT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE shown ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "save show: exit code ${rc}\n${err}")
endif()
foreach(record "RememberMoveable of object 101 \"Crate\"" "RememberVisibility of object 103 \"Lamp\""
               "RememberMoveable of object 102 \"Buoy\"" "RememberContainer of object 104 \"Chest\""
               "RememberNavMesh2D of object 105 \"Floor\"")
  string(FIND "${shown}" "${record}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the saved game has no '${record}':\n${shown}")
  endif()
endforeach()
execute_process(COMMAND ${PROGRAM} save check ${WORK}/saves/save_1.json RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "save check: exit code ${rc}\n${err}")
endif()
