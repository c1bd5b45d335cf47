# `cmake --install` puts the four floors, their headers and a package configuration under the
# prefix; `find_package(Tidewater)` then gives Tidewater::engine, ::framework, ::publisher and
# ::system (tests/consumer is such a project).
include(CMakePackageConfigHelpers)

set(TIDE_CONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Tidewater)

install(TARGETS tide_engine tide_framework tide_publisher tide_system tide_content tide_play
  EXPORT TidewaterTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
# Headers keep their place under src/, so that "engine/world.h" reads the same inside and out;
# the whole tree goes, so a new folder needs no edit here.
install(DIRECTORY ${TIDE_SRC}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tidewater
  FILES_MATCHING PATTERN "*.h")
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
