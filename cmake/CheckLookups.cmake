# Fails when the game looks an object up by its name (or tag): a screen's or scene's builder binds
# what it makes into the fields of the component that uses it, so nothing it or its scene built is
# found again by name. The few lookups that stay are listed below, each with why; a listed one that
# is no longer in the code fails too, so the list stays short and true.
# Run: cmake -DSOURCE_DIR=<repo> -P CheckLookups.cmake
cmake_policy(SET CMP0057 NEW)
set(lookup "GameObject::Find\\(|FindWithTag\\(|FindGameObjectsWithTag\\(|->Find\\(")
# file|text on the line|why it stays
set(allowed
    "game/Core/GameManager.cpp|GameObject::Find(\"Level\")|a tank scene built elsewhere than TankSceneLayout hands no level, and \"Level\" names it in every tank scene"
    "game/Core/GameManager.cpp|GameObject::Find(\"BackgroundTank\")|the same fallback for the tank's background"
    "game/Core/GameManager.cpp|->Find(name)|the level's groups (\"Fish\", \"Decorations\", \"Food\") of a level handed without them, as above"
    "game/UI/Components/FadeOutUI.cpp|FindGameObjectsWithTag(\"FadeOut\")|the controls it fades belong to several screens, each tagging its own: a tag they choose, no name of what it built")
set(faults "")
set(seen "")
file(GLOB_RECURSE sources "${SOURCE_DIR}/game/*.h" "${SOURCE_DIR}/game/*.cpp")
foreach(source IN LISTS sources)
  file(RELATIVE_PATH rel "${SOURCE_DIR}" "${source}")
  file(STRINGS "${source}" lines REGEX "${lookup}")
  foreach(line IN LISTS lines)
    # A line with a ';' comes apart into list items: only the items with the lookup count.
    if(NOT line MATCHES "${lookup}")
      continue()
    endif()
    set(ok FALSE)
    foreach(entry IN LISTS allowed)
      string(REPLACE "|" ";" parts "${entry}")
      list(GET parts 0 file)
      list(GET parts 1 text)
      string(FIND "${line}" "${text}" at)
      if(file STREQUAL rel AND NOT at EQUAL -1)
        set(ok TRUE)
        list(APPEND seen "${entry}")
      endif()
    endforeach()
    if(NOT ok)
      string(STRIP "${line}" shown)
      string(APPEND faults "  ${rel}: ${shown}\n")
    endif()
  endforeach()
endforeach()
foreach(entry IN LISTS allowed)
  if(NOT entry IN_LIST seen)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 file)
    list(GET parts 1 text)
    string(APPEND faults "  listed but not in the code: ${file}: ${text}\n")
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR "Lookups by name of what a screen or scene built (bind it in the builder instead):\n${faults}")
endif()
