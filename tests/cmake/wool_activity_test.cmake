# Configures small projects that wire activities with cmake/wool_activity.cmake, one per
# case: the build and the game's list agree, or the configure step stops with a message
# that says what to add.
# Usage: cmake -DMODULE=cmake/wool_activity.cmake -DWORK=DIR -P wool_activity_test.cmake
cmake_minimum_required(VERSION 3.25)

set(failures 0)

# expect(NAME ACTIVITIES LISTED MESSAGE): a project whose root calls wool_activity() for each
# folder of ACTIVITIES ("broken" has a CMakeLists.txt that builds no library, "ghost" has
# no folder) and whose game/activities.cpp includes one header from each folder of LISTED.
# MESSAGE: a part of the error the configure step must stop with; empty: it must succeed
# and hand every activity to the game.
function(expect name activities listed message)
  set(tree "${WORK}/${name}")
  file(REMOVE_RECURSE "${tree}")
  set(root "cmake_minimum_required(VERSION 3.25)\nproject(${name} NONE)\ninclude(\"${MODULE}\")\n")
  foreach(a IN LISTS activities)
    if(a STREQUAL "broken")
      file(WRITE "${tree}/${a}/CMakeLists.txt" "# builds nothing\n")
    elseif(NOT a STREQUAL "ghost")
      file(WRITE "${tree}/${a}/CMakeLists.txt" "add_custom_target(${a})\n")
    endif()
    string(APPEND root "wool_activity(${a})\n")
  endforeach()
  string(APPEND root "add_subdirectory(game)\n")
  file(WRITE "${tree}/CMakeLists.txt" "${root}")
  file(WRITE "${tree}/game/CMakeLists.txt"
       "wool_built_activities(built \"\${CMAKE_CURRENT_SOURCE_DIR}/activities.cpp\")\n"
       "list(JOIN built \" \" joined)\nmessage(STATUS \"game links: \${joined}\")\n")
  set(list "#include \"game/game_world.h\"\n#include \"shell/game_index.h\"\n")
  foreach(l IN LISTS listed)
    string(APPEND list "#include \"${l}/${l}_activity.h\"\n")
  endforeach()
  file(WRITE "${tree}/game/activities.cpp" "${list}")

  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${tree}" -B "${tree}/build"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REPLACE "\n" " " said "${out}${err}")
  string(REGEX REPLACE "[ ]+" " " said "${said}")
  if(message STREQUAL "")
    string(REPLACE ";" " " links "${activities}")
    if(status EQUAL 0 AND said MATCHES "game links: ${links}")
      return()
    endif()
  elseif(NOT status EQUAL 0 AND said MATCHES "${message}")
    return()
  endif()
  message("FAILED ${name}: status ${status}, output:\n${out}${err}")
  math(EXPR n "${failures} + 1")
  set(failures ${n} PARENT_SCOPE)
endfunction()

expect(ListAndBuildAgree "rocks;race" "race;rocks" "")
expect(AnActivityMayBeBuiltBeforeItIsListed "rocks;race" "rocks" "")
expect(ListedButNotBuilt "rocks" "rocks;museum"
       "game/activities.cpp lists an activity of museum/ .*add wool_activity\\(museum\\) to the root CMakeLists.txt")
expect(FolderMissing "rocks;ghost" "rocks" "wool_activity\\(ghost\\): there is no ghost/CMakeLists.txt")
expect(FolderBuildsNoLibrary "broken" "broken" "wool_activity\\(broken\\): broken/CMakeLists.txt defines no library broken")

if(failures GREATER 0)
  message(FATAL_ERROR "wool_activity_test: ${failures} case(s) failed")
endif()
message(STATUS "wool_activity_test: every case holds")
