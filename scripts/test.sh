#!/usr/bin/env bash
# Installs what is missing, checks the layout of the code, builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test inside a private network namespace: the programs that open windows on the
# display Xvfb provides, the others with no display. Then runs the thread tests (a receive
# thread against the user-interface thread on a universe; sender threads reading the broadcast
# list while it is rebuilt; the take-over worker while nodes are added, edited and removed; the
# worker-thread base's start, step and stop; universe monitors painting while frames stream)
# built with ThreadSanitizer, which reports any data race as a
# failure. Last, a libFuzzer build feeds random datagrams to the receive paths, random text
# to the fixture-library reader, random GDTF files to the GDTF reader and random show files to
# the show-file reader, a minute each; a crash, a sanitizer report or a wxWidgets assertion
# fails.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
# The code keeps the house layout (.clang-format).
bash scripts/check-format.sh
dir=$(bash scripts/build.sh asan | tail -n 1)
thread_tests=(test_common_KorvidObjects_UniverseThreads test_common_Socket_BroadcastThreads
              test_common_Socket_TakeOverThreads test_common_Platform)
# Thread programs that open windows: they run on the display, with the desktop libraries'
# own threads left out of the reports.
window_thread_tests=(test_common_Canvas_MonitorThreads)
tsan_dir=$(bash scripts/build.sh tsan "${thread_tests[@]}" "${window_thread_tests[@]}" | tail -n 1)
fuzz_dir=$(bash scripts/build.sh fuzz fuzz_datagrams fuzz_library_text fuzz_gdtf fuzz_show_file |
           tail -n 1)

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# Nothing the tests send may leave this machine: run them with only a loopback interface.
exec unshare --net -- bash -c '
  set -euo pipefail
  ip link set lo up
  # Tests and the desktop libraries they load never see the real home folder.
  HOME=$(mktemp -d)
  export HOME XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" \
    XDG_CACHE_HOME="$HOME/.cache"
  xvfb-run -a -s "-screen 0 1600x1000x24" \
    ctest --test-dir "$1" -j "$(nproc)" --output-on-failure --timeout 600
  # The thread programs and the fuzzer open no window: they run with no display at all.
  for program in "${@:5}"; do
    TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1" \
      env -u DISPLAY -u WAYLAND_DISPLAY "$2/tests/$program"
  done
  for program in $4; do
    TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tests/support/tsan-gtk.supp" \
      KORVID_RESOURCES="$2/bin/Resources" \
      xvfb-run -a -s "-screen 0 1600x1000x24" "$2/tests/$program"
  done
  # New inputs go to the first folder; the seeds stay as they are. Findings (crash-*, leak-*,
  # timeout-*, oom-*) go to a temporary folder, never into the work tree. What the code under
  # test prints to standard output is left out.
  findings=$(mktemp -d)
  echo "Fuzzer findings, if any: $findings"
  for target in datagrams:corpus library_text:library-corpus gdtf:gdtf-corpus \
                show_file:show-corpus; do
    env -u DISPLAY -u WAYLAND_DISPLAY "$3/tests/fuzz/fuzz_${target%%:*}" \
      -max_total_time=60 -timeout=10 -print_final_stats=1 -close_fd_mask=1 \
      -artifact_prefix="$findings/" "$(mktemp -d)" "tests/fuzz/${target#*:}"
  done
' _ "$dir" "$tsan_dir" "$fuzz_dir" "${window_thread_tests[*]}" "${thread_tests[@]}"
