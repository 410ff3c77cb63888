# The program's layers. Each layer is one static library built from its folders; it may use
# only itself and the layers below it, never one above:
#
#   korvid_baselib   baselib/                      objects, properties, filters, TLV, wire fields
#   korvid_platform  common/Platform               desktop interfaces, worker threads
#   korvid_model     common/KorvidObjects          network items, node engine, universes, ports,
#                    common/CustomProperties       packet records, the fixture library and its
#                    common/PropertyGridWithPool   search page, the manufacturer-specific RDM
#                    common/MyFixtureLibrary       parameter file; reaches up only through the
#                    common/CustomWizardPages      service interfaces it declares
#                    common/RDM
#   korvid_net       common/Socket                 sockets, receive threads, network services
#   korvid_ui        common/Dialogs common/Log common/List common/ToolBar common/Chat
#                    common/CustomControls common/TabPanel common/Canvas common/Tree
#                    common/Control common/Wizards  (the object wizards)
#                    common/Webview                (the web page tab)
#   korvid_app       common/KorvidMainFrame        main window and application object
#
# The link dependencies run down this list only; korvid_check_layers fails the configure step,
# and the korvid_layer_check target every build, when a source file includes a header of a layer
# above its own; each layer's <layer>_alone program (or, shared, the layer itself) fails to link
# when it calls a layer above.
# Run as a script (cmake -DPROJECT_SOURCE_DIR=... -P KorvidLayers.cmake) it only checks.

set(KORVID_LAYERS korvid_baselib korvid_platform korvid_model korvid_net korvid_ui korvid_app)
set(KORVID_LAYER_korvid_baselib_FOLDERS baselib)
set(KORVID_LAYER_korvid_platform_FOLDERS common/Platform)
set(KORVID_LAYER_korvid_model_FOLDERS
    common/KorvidObjects common/CustomProperties common/PropertyGridWithPool
    common/MyFixtureLibrary common/CustomWizardPages common/RDM)
set(KORVID_LAYER_korvid_net_FOLDERS common/Socket)
set(KORVID_LAYER_korvid_ui_FOLDERS
    common/Dialogs common/Log common/List common/ToolBar common/Chat common/CustomControls
    common/TabPanel common/Canvas common/Tree common/Control common/Wizards
    common/Webview)
set(KORVID_LAYER_korvid_app_FOLDERS common/KorvidMainFrame)

# The position in KORVID_LAYERS of the layer that owns the source-tree path rel, or -1.
function(korvid_layer_of rel out)
  set(position 0)
  foreach(layer ${KORVID_LAYERS})
    foreach(folder ${KORVID_LAYER_${layer}_FOLDERS})
      if(rel STREQUAL folder OR rel MATCHES "^${folder}/")
        set(${out} ${position} PARENT_SCOPE)
        return()
      endif()
    endforeach()
    math(EXPR position "${position} + 1")
  endforeach()
  set(${out} -1 PARENT_SCOPE)
endfunction()

# korvid_layer(NAME [BELOW lower-layer] [EXCLUDE regex]): the library (static, or shared with
# KORVID_SHARED_LAYERS) of every source file in the layer's folders, linked with the layer below
# it.
function(korvid_layer name)
  cmake_parse_arguments(ARG "" "BELOW;EXCLUDE" "" ${ARGN})
  set(sources)
  foreach(folder ${KORVID_LAYER_${name}_FOLDERS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(KORVID_SHARED_LAYERS)
    add_library(${name} SHARED ${sources})
    # A shared layer, too, fails to link when it calls a layer above it. No <layer>_EXPORTS
    # symbol: the layers above reuse the platform layer's precompiled header, which a
    # definition of their own would void.
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
    set_target_properties(${name} PROPERTIES DEFINE_SYMBOL "")
  else()
    add_library(${name} STATIC ${sources})
  endif()
  # Includes name the folder below baselib/ or common/: "Object/gxPool.h", "Socket/krBaseSocket.h".
  list(GET KORVID_LAYER_${name}_FOLDERS 0 first)
  string(REGEX REPLACE "/.*" "" root ${first})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/${root})
  target_link_libraries(${name} PUBLIC korvid_wx korvid_options)
  add_dependencies(${name} korvid_layer_check)
  if(ARG_BELOW)
    target_link_libraries(${name} PUBLIC ${ARG_BELOW})
  endif()
endfunction()

# Fails the configure step for every include of a header that lies in a higher layer than the
# including file. A header is found as the compiler finds it: a quoted name first next to the
# including file ("krZYRNode.h", "../Socket/krBaseSocket.h"), then either form from the include
# roots baselib/ and common/ ("Object/gxPool.h", <Socket/krBaseSocket.h>); a header found in
# neither place (<wx/frame.h>, <vector>) is not the program's.
function(korvid_check_layers)
  set(violations)
  foreach(layer ${KORVID_LAYERS})
    foreach(folder ${KORVID_LAYER_${layer}_FOLDERS})
      file(GLOB_RECURSE files ${PROJECT_SOURCE_DIR}/${folder}/*.h ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
      foreach(file ${files})
        korvid_check_file_layers(${file} violations)
      endforeach()
    endforeach()
  endforeach()
  if(violations)
    list(JOIN violations "\n  " text)
    message(FATAL_ERROR "Includes against the layers (see cmake/KorvidLayers.cmake):\n  ${text}")
  endif()
endfunction()

# The source-tree path of the header an include line of file names, or "" when the header is
# not in the source tree.
function(korvid_included_path file line out)
  string(REGEX MATCH "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]+)[\">]" found "${line}")
  set(${out} "" PARENT_SCOPE)
  if(NOT found)
    return()
  endif()
  set(header ${CMAKE_MATCH_2})
  set(places)
  if(CMAKE_MATCH_1 STREQUAL "\"")
    get_filename_component(own_folder ${file} DIRECTORY)
    list(APPEND places ${own_folder})
  endif()
  list(APPEND places ${PROJECT_SOURCE_DIR}/common ${PROJECT_SOURCE_DIR}/baselib)
  foreach(place ${places})
    cmake_path(ABSOLUTE_PATH header BASE_DIRECTORY ${place} NORMALIZE OUTPUT_VARIABLE candidate)
    if(EXISTS ${candidate} AND NOT IS_DIRECTORY ${candidate})
      cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${candidate} NORMALIZE inside)
      if(inside)
        file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${candidate})
        set(${out} ${rel} PARENT_SCOPE)
      endif()
      return()
    endif()
  endforeach()
endfunction()

function(korvid_check_file_layers file violations_var)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${file})
  korvid_layer_of(${rel} own)
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  set(violations ${${violations_var}})
  foreach(line ${includes})
    korvid_included_path(${file} "${line}" header)
    if(header)
      korvid_layer_of(${header} included)
      if(included GREATER own)
        list(APPEND violations "${rel} includes ${header}")
      endif()
    endif()
  endforeach()
  set(${violations_var} ${violations} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  korvid_check_layers()
else()
  add_custom_target(korvid_layer_check
      COMMAND ${CMAKE_COMMAND} -DPROJECT_SOURCE_DIR=${PROJECT_SOURCE_DIR} -P ${CMAKE_CURRENT_LIST_FILE}
      COMMENT "Checking the includes against the layers"
      VERBATIM)
endif()
