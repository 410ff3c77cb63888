#!/usr/bin/env bash
# Usage: run-isolated.sh <program> [arguments...]
# Runs one test program in a network namespace of its own (loop-back up), so that the fixed
# ports it binds and the interfaces it makes are its alone and ctest can run it beside the
# others. Needs the rights of the test command, which runs as root.
set -euo pipefail
exec unshare --net -- bash -c 'ip link set lo up && exec "$@"' isolated "$@"
