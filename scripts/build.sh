#!/usr/bin/env bash
# Configures and builds Korvid. Usage: build.sh [release|asan|tsan|fuzz] [target...]
# (default release, every target). Prints the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."

kind=${1:-release}
case "$kind" in
  release) dir=build/release; flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  # The test builds share the program among their many test programs (shared layers).
  asan)    dir=build/asan;    flags=(-DCMAKE_BUILD_TYPE=Debug -DKORVID_SANITIZE=ON -DKORVID_SHARED_LAYERS=ON) ;;
  tsan)    dir=build/tsan;    flags=(-DCMAKE_BUILD_TYPE=Debug -DKORVID_SANITIZE=thread -DKORVID_SHARED_LAYERS=ON) ;;
  # libFuzzer needs clang; only the fuzz targets and what they link are worth building.
  fuzz)    dir=build/fuzz;    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++
                                     -DKORVID_FUZZ=ON -DKORVID_TESTS=OFF -DKORVID_BENCHMARKS=OFF) ;;
  *) echo "usage: $0 [release|asan|tsan|fuzz] [target...]" >&2; exit 2 ;;
esac
shift $(( $# > 0 ? 1 : 0 ))
targets=()
for target in "$@"; do targets+=(--target "$target"); done

cmake -S . -B "$dir" -G Ninja "${flags[@]}" >&2
cmake --build "$dir" -j "$(nproc)" "${targets[@]}" >&2
echo "$dir"
