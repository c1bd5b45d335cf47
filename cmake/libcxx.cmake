# The build for clang's libc++, the C++ library of the Android NDK and of Apple's toolchains
# (the libcxx preset). Everything C++ that a program links must be built for the one library:
# GoogleTest from the sources Debian ships in /usr/src/googletest, fmt header-only, and
# simdjson's implementation from its Debian source package (scripts/debian-source.sh simdjson
# unpacks it). Header-only and C libraries (glm, nlohmann JSON, CLI11, fast_float, SDL, stb)
# are used as installed; Google Benchmark is left out.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "TIDE_LIBCXX needs clang: configure with the libcxx preset")
endif()
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-stdlib=libc++>)
add_link_options($<$<LINK_LANGUAGE:CXX>:-stdlib=libc++>)

set(TIDE_FMT fmt::fmt-header-only)

set(TIDE_SIMDJSON_SOURCE ${CMAKE_SOURCE_DIR}/build/sources/simdjson CACHE PATH
  "simdjson's Debian source package, unpacked (scripts/debian-source.sh simdjson)")
set(simdjson_single ${TIDE_SIMDJSON_SOURCE}/singleheader)
if(NOT EXISTS ${simdjson_single}/simdjson.cpp)
  message(FATAL_ERROR "No simdjson sources in ${TIDE_SIMDJSON_SOURCE}: run bash scripts/debian-source.sh simdjson")
endif()
add_library(tide_simdjson STATIC ${simdjson_single}/simdjson.cpp)
target_compile_features(tide_simdjson PUBLIC cxx_std_17)
target_include_directories(tide_simdjson SYSTEM PUBLIC ${simdjson_single})
# Under the name the floors link, as Debian's package names its library; the installed
# packages name it too, and stay for the other build.
add_library(simdjson::simdjson INTERFACE IMPORTED GLOBAL)
target_link_libraries(simdjson::simdjson INTERFACE $<BUILD_INTERFACE:tide_simdjson>)

if(TIDE_BUILD_TESTS)
  find_path(TIDE_GOOGLETEST_SOURCE CMakeLists.txt PATHS /usr/src/googletest NO_DEFAULT_PATH REQUIRED)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  # Its targets come with the names find_package(GTest) gives: GTest::gtest, GTest::gmock...
  add_subdirectory(${TIDE_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()
