# The floors of the house, linked downward only:
#   engine  <-  framework  <-  system (actions, scenes, motion, presentation, ui)
#   engine  <-  publisher  <-  system
# Each floor is a static library. On top of the link order, every floor runs a check of its
# includes before it compiles, so an include that points upward fails the build at once.

set(TIDE_SRC ${CMAKE_SOURCE_DIR}/src)
set(TIDE_CHECK_LAYERS ${CMAKE_CURRENT_LIST_DIR}/check_layers.cmake)

# The source folders of every floor, gathered as the floors are declared. Each floor's include
# check reads the whole list only when the build runs, so a floor declared after it (or added
# later) is checked with the rest, without a list kept by hand.
add_custom_target(tide_floor_dirs)

# What every target of ours compiles with: C++20 without GNU extensions, and our warnings.
# Set per target so that a project using the installed libraries keeps its own flags.
function(tide_target_defaults target)
  target_compile_features(${target} PRIVATE cxx_std_20)
  set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
  # Designated initialisers that leave defaulted fields out are the norm here, not a mistake.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
endfunction()

# The JDK's headers, for the programs of this build that talk JNI themselves (the runner, the
# JVM tests and benchmarks). No installed target hands them on, so a desktop consumer needs no
# JDK.
add_library(tide_jni INTERFACE)
target_include_directories(tide_jni INTERFACE ${JNI_INCLUDE_DIRS})

# tide_floor(<target> ALLOWED <floor dirs it may include> DIRS <source dirs> [LINKS <libs>]
#            [PRIVATE_LINKS <libs used by its sources only>] [JNI])
# JNI: its sources talk JNI; they get the JDK's headers, its users do not.
function(tide_floor target)
  cmake_parse_arguments(F "JNI" "" "ALLOWED;DIRS;LINKS;PRIVATE_LINKS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS F_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${TIDE_SRC}/${dir}/*.cpp ${TIDE_SRC}/${dir}/*.h)
    list(APPEND sources ${found})
  endforeach()
  add_library(${target} STATIC ${sources})
  tide_target_defaults(${target})
  # Consumers need C++20 for our headers.
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${TIDE_SRC}>
                                              $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/tidewater>)
  target_link_libraries(${target} PUBLIC ${F_LINKS} PRIVATE ${F_PRIVATE_LINKS})
  if(F_JNI)
    target_include_directories(${target} PRIVATE ${JNI_INCLUDE_DIRS})
  endif()
  # Installed and exported as Tidewater::<floor>; the same names work inside this build.
  string(REGEX REPLACE "^tide_" "" short ${target})
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${short})
  add_library(Tidewater::${short} ALIAS ${target})

  set_property(TARGET tide_floor_dirs APPEND PROPERTY TIDE_DIRS ${F_DIRS})
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.layers.stamp)
  string(REPLACE ";" "," dirs_arg "${F_DIRS}")
  string(REPLACE ";" "," allowed_arg "${F_ALLOWED}")
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSRC=${TIDE_SRC} -DDIRS=${dirs_arg} -DALLOWED=${allowed_arg}
            "-DFLOORS=$<JOIN:$<TARGET_PROPERTY:tide_floor_dirs,TIDE_DIRS>,$<COMMA>>" -DSTAMP=${stamp}
            -P ${TIDE_CHECK_LAYERS}
    DEPENDS ${sources} ${TIDE_CHECK_LAYERS}
    COMMENT "Checking that ${target} includes only floors below it"
    VERBATIM)
  add_custom_target(${target}_layers DEPENDS ${stamp})
  add_dependencies(${target} ${target}_layers)
endfunction()
