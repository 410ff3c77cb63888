#!/usr/bin/env bash
# Starts the real program, waits for its main window, asks it to quit as the desktop does,
# and checks that it ends cleanly. Needs a display and runs inside the test namespace.
set -uo pipefail
exe=$1
out=$(mktemp); err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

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
kill -TERM "$pid"
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "korvid did not quit when asked"; kill -KILL "$pid"; exit 1
fi
wait "$pid"; rc=$?
cat "$out"
expected=$'Trying to add Font\nAdded Private font!'
[ "$(head -n 2 "$out")" = "$expected" ] || { echo "unexpected start-up lines"; exit 1; }
if grep -q 'Sanitizer' "$err"; then cat "$err"; exit 1; fi
[ "$rc" -eq 0 ] || { echo "exit code $rc"; cat "$err"; exit 1; }
echo "korvid started and closed cleanly"

# Without a display the program says so instead of failing obscurely.
env -u DISPLAY -u WAYLAND_DISPLAY "$exe" >/dev/null 2>"$err"; rc=$?
[ "$rc" -ne 0 ] && grep -q 'needs a graphical display' "$err" || { echo "no clear message without a display"; exit 1; }
