# Runs the layer check (cmake/KorvidLayers.cmake) as a script on small source trees, one per
# include form, and expects it to fail exactly for the includes of a higher layer's header.
# <> includes and relative "../" includes used to pass the check unseen.
#
# cmake -DKORVID_SOURCE_DIR=<source tree> -DPROBE_DIR=<empty scratch folder> -P LayerCheckTest.cmake

cmake_minimum_required(VERSION 3.25)

# Each case: the file that includes (below the probe tree), then the include line; then
# whether the check must fail.
set(cases
    "common/KorvidObjects/krProbe.cpp|#include \"Socket/krBaseSocket.h\"|fail"
    "common/KorvidObjects/krProbe.cpp|#include <Socket/krBaseSocket.h>|fail"
    "common/KorvidObjects/krProbe.h|#  include <KorvidMainFrame/krMainFrame.h>|fail"
    "common/KorvidObjects/krProbe.cpp|#include \"../Socket/krBaseSocket.h\"|fail"
    "common/KorvidObjects/NetworkItems/krProbe.cpp|#include \"../../Socket/krBaseSocket.h\"|fail"
    "baselib/Object/gxProbe.cpp|#include \"../../common/Socket/krBaseSocket.h\"|fail"
    "baselib/Object/gxProbe.cpp|#include <KorvidObjects/krGlobals.h>|fail"
    "common/KorvidObjects/krProbe.cpp|#include <wx/frame.h>|pass"
    "common/KorvidObjects/krProbe.cpp|#include <vector>|pass"
    "common/KorvidObjects/krProbe.cpp|#include <Object/gxPool.h>|pass"
    "common/KorvidObjects/krProbe.cpp|#include \"krGlobals.h\"|pass"
    "common/KorvidObjects/NetworkItems/krProbe.cpp|#include \"../krGlobals.h\"|pass"
    "common/KorvidObjects/krProbe.cpp|#include \"../CustomProperties/krPortProbe.h\"|pass"
    "common/Socket/krProbe.cpp|#include \"../KorvidObjects/krGlobals.h\"|pass"
    "common/Socket/krProbe.cpp|#include \"krBaseSocket.h\"|pass")

# The headers the includes name, one in each layer the cases reach.
set(headers
    baselib/Object/gxPool.h common/KorvidObjects/krGlobals.h
    common/CustomProperties/krPortProbe.h common/Socket/krBaseSocket.h
    common/KorvidMainFrame/krMainFrame.h)

set(failures)
set(number 0)
foreach(case ${cases})
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 including)
  list(GET fields 1 line)
  list(GET fields 2 expected)
  math(EXPR number "${number} + 1")
  set(tree ${PROBE_DIR}/${number})
  file(REMOVE_RECURSE ${tree})
  foreach(header ${headers})
    file(WRITE ${tree}/${header} "#pragma once\n")
  endforeach()
  file(WRITE ${tree}/${including} "${line}\n")
  execute_process(
      COMMAND ${CMAKE_COMMAND} -DPROJECT_SOURCE_DIR=${tree} -P ${KORVID_SOURCE_DIR}/cmake/KorvidLayers.cmake
      RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(result EQUAL 0)
    set(outcome pass)
  else()
    set(outcome fail)
  endif()
  if(NOT outcome STREQUAL expected)
    list(APPEND failures "${including}: '${line}' should ${expected} the check, did ${outcome}:\n${output}")
  elseif(expected STREQUAL "fail" AND NOT output MATCHES "${including} includes ")
    list(APPEND failures "${including}: '${line}' failed without naming the include:\n${output}")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
