# The floors of the house, linked downward only:
#   engine  <-  framework  <-  system (actions, scenes, motion, presentation, ui)
#   engine  <-  publisher  <-  system
# Each floor is a static library. On top of the link order, every floor runs a check of its
# includes before it compiles, so an include that points upward fails the build at once.

set(TIDE_SRC ${CMAKE_SOURCE_DIR}/src)

# tide_floor(<target> ALLOWED <floor dirs it may include> DIRS <source dirs> [LINKS <libs>])
function(tide_floor target)
  cmake_parse_arguments(F "" "" "ALLOWED;DIRS;LINKS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS F_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${TIDE_SRC}/${dir}/*.cpp ${TIDE_SRC}/${dir}/*.h)
    list(APPEND sources ${found})
  endforeach()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${TIDE_SRC})
  target_link_libraries(${target} PUBLIC ${F_LINKS})

  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.layers.stamp)
  string(REPLACE ";" "," dirs_arg "${F_DIRS}")
  string(REPLACE ";" "," allowed_arg "${F_ALLOWED}")
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSRC=${TIDE_SRC} -DDIRS=${dirs_arg} -DALLOWED=${allowed_arg}
            -DSTAMP=${stamp} -P ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake
    DEPENDS ${sources} ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake
    COMMENT "Checking that ${target} includes only floors below it"
    VERBATIM)
  add_custom_target(${target}_layers DEPENDS ${stamp})
  add_dependencies(${target} ${target}_layers)
endfunction()
