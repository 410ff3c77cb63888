#!/usr/bin/env bash
# Usage: run-isolated.sh [--network] [--display] -- <program> [arguments...]
# Runs one test program apart from the programs ctest runs beside it: --network gives it a
# network namespace of its own (loop-back up), so that the fixed ports it binds and the
# interfaces it makes are its alone; --display gives it an Xvfb server of its own, so that the
# pointer it moves and the focus it waits for are not taken by another program's windows.
# Needs the rights of the test command, which runs as root.
set -euo pipefail
network=0 display=0
while [ "$#" -gt 0 ]; do
  case $1 in
    --network) network=1 ;;
    --display) display=1 ;;
    --) shift; break ;;
    *) echo "run-isolated.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

run=("$@")
if [ "$network" -eq 1 ]; then
  run=(unshare --net -- bash -c 'ip link set lo up && exec "$@"' isolated "$@")
fi
[ "$display" -eq 1 ] || exec "${run[@]}"

# The server picks a free display number itself and writes it once it accepts clients.
ready=$(mktemp -u)
mkfifo "$ready"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$ready" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$ready"' EXIT
number=
read -r -t 30 number <"$ready" || true
if [ -z "$number" ]; then
  echo "run-isolated.sh: Xvfb did not start" >&2
  exit 1
fi
export DISPLAY=":$number"
unset WAYLAND_DISPLAY
"${run[@]}"
