# `cmake --install` puts the floors, the headers a game includes and a package configuration
# under the prefix; `find_package(Tidewater)` then gives Tidewater::engine, ::framework,
# ::publisher, ::system, ::content and ::play, and where the build has a window, ::window and
# ::play_window with their headers (tests/consumer is such a project).
include(CMakePackageConfigHelpers)

set(TIDE_CONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Tidewater)

set(installed_floors tide_engine tide_framework tide_publisher tide_system tide_content tide_play)
# The window floor goes with its headers, or not at all (the WebAssembly build has none).
set(no_window_headers)
if(TARGET tide_window)
  list(APPEND installed_floors tide_window tide_play_window)
else()
  set(no_window_headers PATTERN window EXCLUDE PATTERN play_window EXCLUDE)
endif()
install(TARGETS ${installed_floors}
  EXPORT TidewaterTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})

# Headers that only their own floor's sources include: the floor's workings, not what a game
# includes. No installed header may include one (scripts/consumer.sh checks the installed
# tree), and a name here that is no header fails the configure.
set(TIDE_INTERNAL_HEADERS
  engine/life_cycle.h
  engine/input/sdl_controller_map.h
  framework/save/scene_store.h
  framework/services/persistent_lookup.h
  content/system_types.h
  play/gamepad_names.h
  play/object_description.h
  window/window_gui.h)
set(internal_patterns)
foreach(header IN LISTS TIDE_INTERNAL_HEADERS)
  if(NOT EXISTS ${TIDE_SRC}/${header})
    message(FATAL_ERROR "cmake/install.cmake: the internal header ${header} is not in src/")
  endif()
  list(APPEND internal_patterns REGEX "/${header}$" EXCLUDE)
endforeach()
# Headers keep their place under src/, so that "engine/world.h" reads the same inside and out;
# the whole tree goes but the internals, so a new folder needs no edit here.
install(DIRECTORY ${TIDE_SRC}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tidewater
  FILES_MATCHING PATTERN "*.h" PATTERN slice EXCLUDE ${no_window_headers} ${internal_patterns})
install(EXPORT TidewaterTargets NAMESPACE Tidewater:: DESTINATION ${TIDE_CONFIG_DIR})

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/TidewaterConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/TidewaterConfig.cmake INSTALL_DESTINATION ${TIDE_CONFIG_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/TidewaterConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/TidewaterConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/TidewaterConfigVersion.cmake
  DESTINATION ${TIDE_CONFIG_DIR})

# The runner, which finds the Android host's jar in <prefix>/share/tidewater.
install(TARGETS tidewater RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
