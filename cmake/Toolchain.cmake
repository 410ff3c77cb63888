# Compiler cache, warnings and sanitizers shared by every target.

find_program(KORVID_CCACHE ccache)
if(KORVID_CCACHE)
  # Precompiled headers need these sloppiness settings to hit the cache.
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${KORVID_CCACHE})
endif()

add_library(korvid_options INTERFACE)
target_compile_options(korvid_options INTERFACE -Wall -Wextra -Wno-unused-parameter)
# A program or library links only the shared objects it calls into: each one is loaded, and
# its symbols bound, at every start. Sanitized builds link every library named, as their tests
# have always run.
if(NOT KORVID_SANITIZE AND NOT KORVID_FUZZ)
  target_link_options(korvid_options INTERFACE -Wl,--as-needed)
  if(NOT KORVID_SHARED_LAYERS)
    # A program exports none of the static layers' symbols, so the GUI library binds its calls
    # to its own functions, never to a program's copy of an inline one.
    target_link_options(korvid_options INTERFACE -Wl,--exclude-libs,ALL)
  endif()
endif()

if(KORVID_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "KORVID_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
endif()
if(KORVID_FUZZ)
  # The fuzz targets themselves link with -fsanitize=fuzzer (tests/fuzz).
  target_compile_options(korvid_options INTERFACE
      -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
      -fno-sanitize-recover=undefined)
  target_link_options(korvid_options INTERFACE -fsanitize=address,undefined)
elseif(KORVID_SANITIZE STREQUAL "thread")
  target_compile_options(korvid_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(korvid_options INTERFACE -fsanitize=thread)
elseif(KORVID_SANITIZE)
  target_compile_options(korvid_options INTERFACE
      -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(korvid_options INTERFACE -fsanitize=address,undefined)
endif()
