# The WebAssembly build (Debian's emscripten): the same floors and runner, with every dependency
# taken from what is installed, nothing downloaded. Header-only libraries are used as installed;
# simdjson's implementation and SDL2 (the gamepad layer's) are compiled from their Debian source
# packages, which scripts/debian-source.sh unpacks into TIDE_DEBIAN_SOURCES.
#
# Each find_package() of the top-level list is answered by a small package file written here, so
# the rest of the build reads the same for every target.

set(TIDE_DEBIAN_SOURCES ${CMAKE_SOURCE_DIR}/build/sources CACHE PATH
    "Where scripts/debian-source.sh unpacked the Debian source packages of simdjson and SDL2")

set(simdjson_dir ${TIDE_DEBIAN_SOURCES}/simdjson/singleheader)
set(simdjson_source ${simdjson_dir}/simdjson.cpp)
set(sdl_dir ${TIDE_DEBIAN_SOURCES}/libsdl2)
if(NOT EXISTS ${simdjson_source} OR NOT EXISTS ${sdl_dir}/include/SDL_config_emscripten.h)
  message(FATAL_ERROR "The Debian sources of simdjson and SDL2 are not in ${TIDE_DEBIAN_SOURCES}: run "
                      "bash scripts/debian-source.sh simdjson and bash scripts/debian-source.sh libsdl2 libsdl2-dev")
endif()

# Only the wanted folders of /usr/include are seen (through links), never the host's C library,
# whose headers would shadow emscripten's own.
set(web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${web_include})
foreach(dir fmt glm nlohmann CLI stb fast_float)
  if(NOT EXISTS ${web_include}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${web_include}/${dir} SYMBOLIC)
  endif()
endforeach()

# Optimised lightly: the slice runs far faster than it is drawn at -O1 already, while -O3 (and
# the optimiser's passes over the linked module) would triple the build.
foreach(language C CXX)
  set(CMAKE_${language}_FLAGS_RELEASE "-O1 -DNDEBUG")
endforeach()
set(CMAKE_EXE_LINKER_FLAGS_RELEASE "-O1")

# Exceptions are part of the library's contract (the desktop back-end refuses a second ad).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Header-only targets and the two compiled from source, defined once as the packages' files
# define them, so find_package() finds them under the names the floors link.
set(web_packages ${CMAKE_BINARY_DIR}/web-packages)
function(tide_web_package name body)
  file(WRITE ${web_packages}/${name}/${name}Config.cmake "${body}")
  set(${name}_DIR ${web_packages}/${name} CACHE PATH "" FORCE)
endfunction()
tide_web_package(fmt "
if(NOT TARGET fmt::fmt)
  add_library(fmt::fmt INTERFACE IMPORTED)
  set_target_properties(fmt::fmt PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${web_include}
                                             INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY=1)
endif()")
foreach(pair "nlohmann_json;nlohmann_json::nlohmann_json" "glm;glm::glm" "CLI11;CLI11::CLI11"
             "FastFloat;FastFloat::fast_float")
  list(GET pair 0 name)
  list(GET pair 1 target)
  tide_web_package(${name} "
if(NOT TARGET ${target})
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${web_include})
endif()")
endforeach()
tide_web_package(simdjson "")
tide_web_package(SDL2 "")

add_library(tide_web_simdjson STATIC ${simdjson_source})
target_include_directories(tide_web_simdjson SYSTEM PUBLIC ${simdjson_dir})
target_compile_options(tide_web_simdjson PRIVATE -w)
add_library(simdjson::simdjson ALIAS tide_web_simdjson)

# SDL2 for the game controllers alone: its own configuration for emscripten, with every
# subsystem the gamepad layer does not start left out. The virtual joystick driver carries the
# slice's virtual gamepad; in a browser the page's gamepads arrive through emscripten's driver.
set(sdl_sources)
foreach(dir . atomic events file joystick joystick/virtual joystick/emscripten sensor sensor/dummy stdlib libm
            thread thread/generic timer timer/unix cpuinfo dynapi video video/dummy)
  file(GLOB found ${sdl_dir}/src/${dir}/*.c)
  list(APPEND sdl_sources ${found})
endforeach()
add_library(tide_web_sdl2 STATIC ${sdl_sources})
target_include_directories(tide_web_sdl2 SYSTEM PUBLIC ${sdl_dir}/include)
target_compile_definitions(tide_web_sdl2 PRIVATE
  SDL_AUDIO_DISABLED=1 SDL_VIDEO_DISABLED=1 SDL_RENDER_DISABLED=1 SDL_SENSOR_DISABLED=1
  SDL_POWER_DISABLED=1 SDL_FILESYSTEM_DISABLED=1 SDL_LOCALE_DISABLED=1 SDL_MISC_DISABLED=1
  SDL_LOADSO_DISABLED=1 SDL_JOYSTICK_VIRTUAL=1)
target_compile_options(tide_web_sdl2 PRIVATE -w)
add_library(SDL2::SDL2 ALIAS tide_web_sdl2)

# stb's image reader, the engine's one use of stb, compiled from its header.
set(TIDE_STB_INCLUDE_DIR ${web_include}/stb CACHE PATH "" FORCE)
file(WRITE ${CMAKE_BINARY_DIR}/web-stb/stb_image.c "#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n")
add_library(tide_web_stb STATIC ${CMAKE_BINARY_DIR}/web-stb/stb_image.c)
target_include_directories(tide_web_stb SYSTEM PRIVATE ${web_include}/stb)
target_compile_options(tide_web_stb PRIVATE -w)
set(TIDE_STB_LIBRARY tide_web_stb CACHE STRING "" FORCE)

# The engine's Java bridge compiles against the JDK's headers; nothing loads a JVM here.
file(GLOB web_jdk LIST_DIRECTORIES true /usr/lib/jvm/java-17-openjdk-*)
list(GET web_jdk 0 web_jdk)
set(JAVA_INCLUDE_PATH ${web_jdk}/include CACHE PATH "" FORCE)
set(JAVA_INCLUDE_PATH2 ${web_jdk}/include/linux CACHE PATH "" FORCE)
set(JAVA_AWT_INCLUDE_PATH ${web_jdk}/include CACHE PATH "" FORCE)
set(JAVA_JVM_LIBRARY ${web_jdk}/lib/server/libjvm.so CACHE FILEPATH "" FORCE)
set(JAVA_AWT_LIBRARY ${web_jdk}/lib/libjawt.so CACHE FILEPATH "" FORCE)

# No test suite of GoogleTest (its library is the host's) and no benchmarks: web/ adds the
# tests that run the WebAssembly runner under node.
set(TIDE_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(TIDE_BUILD_BENCH OFF CACHE BOOL "" FORCE)
