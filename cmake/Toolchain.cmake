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
# its symbols bound, at every start. Sanitized builds link every library named (see the web
# view module in common/CMakeLists.txt).
if(NOT KORVID_SANITIZE AND NOT KORVID_FUZZ)
  target_link_options(korvid_options INTERFACE -Wl,--as-needed)
  # The loader applies the program's own address relocations from a packed table.
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" KORVID_LINKER_PACKS_RELOCS)
  if(KORVID_LINKER_PACKS_RELOCS)
    target_link_options(korvid_options INTERFACE -Wl,-z,pack-relative-relocs)
  endif()
endif()
if(NOT KORVID_SHARED_LAYERS)
  # Static layers export nothing: every symbol of the program stays inside it, so that it binds
  # at link time; what must be seen from outside (a module's entry points) says so itself.
  target_compile_options(korvid_options INTERFACE -fvisibility=hidden -fvisibility-inlines-hidden)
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
