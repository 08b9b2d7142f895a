# The build's side of the activity list. The game lists its activities once, in C++
# (GameActivities() in game/activities.cpp, one #include of each activity's folder); the
# build adds each folder with one wool_activity() line in the root CMakeLists.txt, and the
# `game` library and the test suites take the folders from there. When the two disagree the
# configure step stops and says which line is missing, rather than the link failing on a
# symbol.

# wool_activity(FOLDER): builds the activity in FOLDER/ (its CMakeLists.txt defines the
# library target FOLDER), links it into `game` and adds tests/FOLDER/ to the tests.
# Call after world/ and before game/.
function(wool_activity folder)
  if(NOT EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt")
    message(FATAL_ERROR "wool_activity(${folder}): there is no ${folder}/CMakeLists.txt; "
                        "an activity is a top-level folder that builds the library ${folder}")
  endif()
  add_subdirectory("${folder}")
  if(NOT TARGET "${folder}")
    message(FATAL_ERROR "wool_activity(${folder}): ${folder}/CMakeLists.txt defines no library ${folder} "
                        "(wool_library(${folder} SOURCES ... DEPS world shell ...))")
  endif()
  set_property(GLOBAL APPEND PROPERTY WOOL_ACTIVITIES "${folder}")
endfunction()

# wool_built_activities(OUT LIST_FILE): the folders of every wool_activity() so far, into
# OUT, after checking that each activity folder LIST_FILE includes from is among them.
# Folders that are not activities (the engine, the shell, world/, game/, app/) are skipped.
function(wool_built_activities out list_file)
  get_property(built GLOBAL PROPERTY WOOL_ACTIVITIES)
  file(STRINGS "${list_file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
  file(RELATIVE_PATH shown "${CMAKE_SOURCE_DIR}" "${list_file}")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*" "\\1" folder "${line}")
    if(folder MATCHES "^(engine|shell|world|game|app)$")
      continue()
    endif()
    if(NOT folder IN_LIST built)
      string(STRIP "${line}" line)
      message(FATAL_ERROR "${shown} lists an activity of ${folder}/ (${line}), but nothing builds it: "
                          "add wool_activity(${folder}) to the root CMakeLists.txt, after world")
    endif()
  endforeach()
  set(${out} "${built}" PARENT_SCOPE)
endfunction()
