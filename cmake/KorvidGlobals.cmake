# Every g_ variable that baselib/ and common/ declare (an extern declaration at the start of a
# line) must be named in the tests' globals list, from which GlobalsRestorer puts each one back
# after every test. korvid_check_globals fails the configure step naming each one missing.
# Run as a script (cmake -DPROJECT_SOURCE_DIR=... -P KorvidGlobals.cmake) it only checks.

set(KORVID_GLOBALS_LIST tests/support/GlobalsList.def)

# The g_ names that the extern declarations of the source files in baselib/ and common/ give.
function(korvid_declared_globals out)
  file(GLOB_RECURSE files
       ${PROJECT_SOURCE_DIR}/baselib/*.h ${PROJECT_SOURCE_DIR}/baselib/*.cpp
       ${PROJECT_SOURCE_DIR}/common/*.h ${PROJECT_SOURCE_DIR}/common/*.cpp)
  set(names)
  foreach(file ${files})
    file(STRINGS ${file} lines REGEX "^[ \t]*extern[ \t][^;(]*[^A-Za-z0-9_]g_[A-Za-z0-9_]+")
    foreach(line ${lines})
      # "Log_xpm" is no g_ name: the name starts after a character that cannot be in one.
      string(REGEX MATCHALL "[^A-Za-z0-9_]g_[A-Za-z0-9_]+" found "${line}")
      foreach(name ${found})
        string(SUBSTRING ${name} 1 -1 name)
        list(APPEND names ${name})
      endforeach()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES names)
  list(SORT names)
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# The names of the list's entries: KR_GLOBAL(g_Pool), KR_GLOBAL_NOT_KEPT(g_ColorScheme), ...
function(korvid_listed_globals out)
  set(names)
  set(list_file ${PROJECT_SOURCE_DIR}/${KORVID_GLOBALS_LIST})
  if(EXISTS ${list_file})
    file(STRINGS ${list_file} entries REGEX "^[ \t]*KR_GLOBAL[A-Z_]*\\([ \t]*g_[A-Za-z0-9_]+")
    foreach(entry ${entries})
      string(REGEX MATCH "\\([ \t]*(g_[A-Za-z0-9_]+)" found "${entry}")
      list(APPEND names ${CMAKE_MATCH_1})
    endforeach()
  endif()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

function(korvid_check_globals)
  korvid_declared_globals(declared)
  korvid_listed_globals(listed)
  set(missing)
  foreach(name ${declared})
    list(FIND listed ${name} position)
    if(position EQUAL -1)
      list(APPEND missing ${name})
    endif()
  endforeach()
  if(missing)
    list(JOIN missing "\n  " text)
    message(FATAL_ERROR
        "Globals missing from ${KORVID_GLOBALS_LIST} (see cmake/KorvidGlobals.cmake):\n  ${text}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  korvid_check_globals()
endif()
