#!/usr/bin/env bash
# Starts the real program, waits for its main window, checks that it listens on the ZYR-Net
# and Art-Net ports, asks it to quit as the desktop does while datagrams arrive on both, and
# checks that it ends cleanly. Needs a display and runs inside the test namespace.
set -uo pipefail
exe=$1
out=$(mktemp); err=$(mktemp)
# A home of its own with a fixture library where the program looks first, so that it does not
# stop at start-up to offer fetching one.
home=$(mktemp -d)
trap 'rm -f "$out" "$err"; rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config
mkdir -p "$XDG_CONFIG_HOME" "$home/Documents/Korvid Files/Fixture Library"
echo 'XDG_DOCUMENTS_DIR="$HOME/Documents"' >"$XDG_CONFIG_HOME/user-dirs.dirs"
: >"$home/Documents/Korvid Files/Fixture Library/fixture.txt"

"$exe" >"$out" 2>"$err" &
pid=$!
for _ in $(seq 1 200); do
  grep -q '^wxWidgets' "$out" && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if ! grep -q '^wxWidgets' "$out"; then
  echo "korvid did not finish starting"; cat "$out" "$err"; kill "$pid" 2>/dev/null; exit 1
fi
listening=$(ss -Hnlu)
for port in 6517 6454; do
  grep -qE ":$port\b" <<<"$listening" || {
    echo "korvid does not listen on UDP $port"; echo "$listening"; kill "$pid"; exit 1; }
done

# Devices keep sending while the program shuts down: an ArtPoll and a ZYR-Net poll, which add
# nothing to the show, so that closing asks no question.
(
  while :; do
    printf 'Art-Net\0\0\040\0\016\003\0' >/dev/udp/127.0.0.1/6454
    printf '\0\066\223\026\0\001\0\020' >/dev/udp/127.0.0.1/6517
  done 2>/dev/null
) &
flood=$!
trap 'kill "$flood" 2>/dev/null; rm -f "$out" "$err"; rm -rf "$home"' EXIT
sleep 0.5

kill -TERM "$pid"
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "korvid did not quit when asked"; kill -KILL "$pid"; exit 1
fi
wait "$pid"; rc=$?
kill "$flood" 2>/dev/null; wait "$flood" 2>/dev/null
cat "$out"
expected=$'Trying to add Font\nAdded Private font!'
[ "$(head -n 2 "$out")" = "$expected" ] || { echo "unexpected start-up lines"; exit 1; }
if grep -q 'Sanitizer' "$err"; then cat "$err"; exit 1; fi
[ "$rc" -eq 0 ] || { echo "exit code $rc"; cat "$err"; exit 1; }
echo "korvid started and closed cleanly"

# Without a display the program says so instead of failing obscurely.
env -u DISPLAY -u WAYLAND_DISPLAY "$exe" >/dev/null 2>"$err"; rc=$?
[ "$rc" -ne 0 ] && grep -q 'needs a graphical display' "$err" || { echo "no clear message without a display"; exit 1; }
