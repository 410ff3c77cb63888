#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test headless under Xvfb inside a private network namespace.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
dir=$(bash scripts/build.sh asan | tail -n 1)

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# Nothing the tests send may leave this machine: run them with only a loopback interface.
exec unshare --net -- bash -c '
  set -euo pipefail
  ip link set lo up
  xvfb-run -a -s "-screen 0 1600x1000x24" \
    ctest --test-dir "$1" -j "$(nproc)" --output-on-failure --timeout 600
' _ "$dir"
