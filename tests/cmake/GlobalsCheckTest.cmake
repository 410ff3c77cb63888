# Runs the globals check (cmake/KorvidGlobals.cmake) as a script on small source trees, each
# with one declaration and a list, and expects it to fail exactly when a declared global is
# missing from the list, naming it; then on the source tree itself, which must pass. The list
# once lacked g_ChatPanel and g_UndoController, so tests left them as the last test set them.
#
# cmake -DKORVID_SOURCE_DIR=<source tree> -DPROBE_DIR=<empty scratch folder> -P GlobalsCheckTest.cmake

cmake_minimum_required(VERSION 3.25)

# Each case: the declaring file (below the probe tree), its line (the ";" is added), the list's
# entries ("," apart, "-" for none); then the global the check must name, or "pass".
set(cases
    "common/Chat/krProbe.h|extern krChatPanel* g_ChatPanel|KR_GLOBAL(g_Log)|g_ChatPanel"
    "baselib/Object/gxProbe.h|extern gxUndoController* g_UndoController|-|g_UndoController"
    "common/KorvidObjects/krProbe.cpp|  extern int g_Probe|KR_GLOBAL(g_ProbeOther)|g_Probe"
    "common/KorvidObjects/krProbe.h|extern std::vector<int> g_Probe|KR_GLOBAL_NOT_KEPT(g_Probe)|pass"
    "common/Socket/krProbe.h|extern krList g_Probe|KR_GLOBAL_BY_CONTENTS( g_Probe )|pass"
    "common/Log/krProbe.h|extern krLog* g_Log|KR_GLOBAL(g_Pool),KR_GLOBAL(g_Log)|pass"
    "common/Log/krProbe.h|extern krLog* g_Log|KR_GLOBAL(g_Pool),// KR_GLOBAL(g_Log)|g_Log"
    "common/Log/krProbe.h|// extern krLog* g_Log|-|pass"
    "common/Log/krProbe.cpp|krLog* g_Log = nullptr|-|pass"
    "common/Dialogs/krProbe.h|extern const char* Log_xpm[]|-|pass"
    "common/KorvidObjects/krProbe.h|extern int g_First, g_Second|KR_GLOBAL(g_First)|g_Second")

set(failures)
set(number 0)
foreach(case ${cases})
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 declaring)
  list(GET fields 1 line)
  list(GET fields 2 entries)
  list(GET fields 3 expected)
  math(EXPR number "${number} + 1")
  set(tree ${PROBE_DIR}/${number})
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/${declaring} "#pragma once\n\n${line};\n")
  if(entries STREQUAL "-")
    set(entries "")
  endif()
  string(REPLACE "," "\n" entries "${entries}")
  file(WRITE ${tree}/tests/support/GlobalsList.def "// Probe list.\n${entries}\n")
  execute_process(
      COMMAND ${CMAKE_COMMAND} -DPROJECT_SOURCE_DIR=${tree} -P ${KORVID_SOURCE_DIR}/cmake/KorvidGlobals.cmake
      RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(expected STREQUAL "pass")
    if(NOT result EQUAL 0)
      list(APPEND failures "${declaring}: '${line}' should pass the check, did not:\n${output}")
    endif()
  elseif(result EQUAL 0)
    list(APPEND failures "${declaring}: '${line}' should fail the check, did not")
  elseif(NOT output MATCHES "[^A-Za-z0-9_]${expected}([^A-Za-z0-9_]|$)")
    list(APPEND failures "${declaring}: '${line}' failed without naming ${expected}:\n${output}")
  endif()
endforeach()

execute_process(
    COMMAND ${CMAKE_COMMAND} -DPROJECT_SOURCE_DIR=${KORVID_SOURCE_DIR} -P ${KORVID_SOURCE_DIR}/cmake/KorvidGlobals.cmake
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  list(APPEND failures "The source tree fails the check:\n${output}")
endif()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
