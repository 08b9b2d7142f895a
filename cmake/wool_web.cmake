# The browser build's libraries (included by the root CMakeLists.txt when EMSCRIPTEN is
# set, in place of the desktop's finders). Every library comes from the web library cache
# (scripts/web.sh builds Debian's sources with emcc into its prefix; give that prefix as
# CMAKE_PREFIX_PATH). Nothing here asks the host's pkg-config or the host's libraries: a
# host file linked into WebAssembly would fail at link time at best.
#
# The targets carry the names the desktop's finders give (SDL2::SDL2, PkgConfig::SPNG,
# PkgConfig::IMGUI, PkgConfig::EPOXY, glm::glm, nlohmann_json::nlohmann_json, the Bullet
# variables and OpenCV's own targets), so every folder's CMakeLists.txt reads the same for
# both builds.

if(NOT CMAKE_PREFIX_PATH)
  message(FATAL_ERROR "The browser build needs the web library cache's prefix as CMAKE_PREFIX_PATH "
                      "(scripts/web.sh builds it and passes it)")
endif()

# What a browser does not have: tests, benchmarks and fuzzers run on the desktop.
set(WOOL_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(WOOL_BUILD_BENCH OFF CACHE BOOL "" FORCE)
set(WOOL_FUZZ OFF CACHE BOOL "" FORCE)
set(WOOL_SANITIZE OFF CACHE BOOL "" FORCE)

# The game throws and catches (bad content, script errors): Emscripten turns exceptions off
# unless asked, and a throw would then abort the page. WebAssembly's own exceptions, not
# Emscripten's JavaScript ones: those send every call that may throw from a function with a
# catch or a destructor to run through a JavaScript wrapper (a try around a call back into
# the program), a cost on every such call whether it throws or not. The library cache's C++
# that throws (OpenCV) is built the same way; the rest throws nothing. Browsers: Chrome and
# Edge 95, Firefox 100, Safari 15.2; Node.js 17.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# libc++ 13 has only <experimental/coroutine> (engine/core/coroutine.h), which clang 14
# marks deprecated at every co_await; the coroutines themselves are standard C++20.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# Every search below names the cache's prefix and looks nowhere else; Emscripten's toolchain
# re-roots searches into its own system root, which the cache is outside of, hence
# NO_CMAKE_FIND_ROOT_PATH.
set(wool_web_only NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH PATHS ${CMAKE_PREFIX_PATH})

# wool_web_library(TARGET LIBRARIES... INCLUDE header [SUFFIX folder] [DEFINES ...]):
# an imported target over static libraries and a header folder of the cache.
function(wool_web_library target)
  cmake_parse_arguments(W "" "INCLUDE;SUFFIX" "LIBRARIES;DEFINES" ${ARGN})
  string(MAKE_C_IDENTIFIER "${target}" id)
  find_path(WOOL_WEB_${id}_INCLUDE ${W_INCLUDE} REQUIRED ${wool_web_only} PATH_SUFFIXES include/${W_SUFFIX} include)
  set(libs)
  foreach(name IN LISTS W_LIBRARIES)
    find_library(WOOL_WEB_${id}_${name} NAMES ${name} REQUIRED ${wool_web_only} PATH_SUFFIXES lib)
    list(APPEND libs ${WOOL_WEB_${id}_${name}})
  endforeach()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${WOOL_WEB_${id}_INCLUDE}"
                                             INTERFACE_LINK_LIBRARIES "${libs}"
                                             INTERFACE_COMPILE_DEFINITIONS "${W_DEFINES}")
endfunction()

# No threads in this build: SDL2 is built without them, and the page needs no
# cross-origin isolation.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# Bullet, single precision as on the desktop, as CMake's FindBullet would describe it.
find_path(BULLET_INCLUDE_DIRS btBulletDynamicsCommon.h REQUIRED ${wool_web_only} PATH_SUFFIXES include/bullet)
set(BULLET_LIBRARIES)
foreach(name BulletDynamics BulletCollision LinearMath)  # in link order
  find_library(WOOL_WEB_BULLET_${name} NAMES ${name} REQUIRED ${wool_web_only} PATH_SUFFIXES lib)
  list(APPEND BULLET_LIBRARIES ${WOOL_WEB_BULLET_${name}})
endforeach()

wool_web_library(PkgConfig::SPNG LIBRARIES spng z INCLUDE spng.h DEFINES SPNG_STATIC)
wool_web_library(PkgConfig::IMGUI LIBRARIES imgui INCLUDE imgui.h SUFFIX imgui)
wool_web_library(SDL2::SDL2 LIBRARIES SDL2 INCLUDE SDL.h SUFFIX SDL2)
# The GL entry points: WebGL 2 through Emscripten's own OpenGL ES 3 headers and library.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)
set_target_properties(PkgConfig::EPOXY PROPERTIES INTERFACE_LINK_OPTIONS "-sMIN_WEBGL_VERSION=2;-sMAX_WEBGL_VERSION=2")

# Header-only libraries: the cache's copy if it has one, else the host's Debian packages
# (glm, nlohmann-json3-dev), whose headers are the same on every target. Only their own
# folders are copied into the build tree: the host's include folder itself never comes on
# the browser build's include path.
function(wool_web_headers target header folder)
  string(MAKE_C_IDENTIFIER "${target}" id)
  find_path(WOOL_WEB_${id}_INCLUDE ${header} ${wool_web_only} PATH_SUFFIXES include)
  if(NOT WOOL_WEB_${id}_INCLUDE)
    # Where Debian installs them (the toolchain leaves the host's folders out of its searches).
    find_path(WOOL_WEB_${id}_HOST ${header} PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    set(copy "${CMAKE_BINARY_DIR}/header-only")
    file(COPY "${WOOL_WEB_${id}_HOST}/${folder}" DESTINATION "${copy}")
    set(WOOL_WEB_${id}_INCLUDE "${copy}")
  endif()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${WOOL_WEB_${id}_INCLUDE}")
endfunction()
wool_web_headers(glm::glm glm/glm.hpp glm)
wool_web_headers(nlohmann_json::nlohmann_json nlohmann/json.hpp nlohmann)

# OpenCV's modules of the camera tracking (no videoio: the page hands in the camera's
# frames itself). Without them the game still plays, with the target taken as always seen.
find_package(OpenCV 4 QUIET COMPONENTS core imgproc features2d calib3d video ${wool_web_only}
             PATH_SUFFIXES lib/cmake/opencv4)
if(OpenCV_FOUND)
  message(STATUS "Browser build: camera tracking with OpenCV ${OpenCV_VERSION}")
else()
  message(STATUS "Browser build: no OpenCV in the library cache, so no camera tracking")
endif()
