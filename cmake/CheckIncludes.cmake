# Fails when a layer includes one it must not know: the engine includes nothing of the game or
# the backend, and the game's core includes nothing of its interface.
# Run: cmake -DSOURCE_DIR=<repo> -P CheckIncludes.cmake
set(rules
    "engine|game/"
    "engine|backend/"
    "game/Core|game/UI/")
set(faults "")
foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(GET parts 0 folder)
  list(GET parts 1 forbidden)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]${forbidden}")
    foreach(line IN LISTS lines)
      file(RELATIVE_PATH rel "${SOURCE_DIR}" "${source}")
      string(APPEND faults "  ${rel}: ${line}\n")
    endforeach()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "Includes against the layering:\n${faults}")
endif()
