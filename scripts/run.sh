#!/usr/bin/env bash
# Installs what is missing, builds Korvid and starts it.
#   --isolated   start it in a private network namespace (loopback only), under Xvfb when
#                no display is set; for trying the program without touching a real network.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
dir=$(bash scripts/build.sh release | tail -n 1)
exe="$dir/bin/korvid"

if [ "${1:-}" = "--isolated" ]; then
  shift
  exec unshare --net -- bash -c '
    ip link set lo up
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then exec xvfb-run -a "$@"; else exec "$@"; fi
  ' _ "$exe" "$@"
fi
exec "$exe" "$@"
