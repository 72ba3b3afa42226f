#!/usr/bin/env bash
# Installs what is missing, builds the engine and starts it in a runtime tree of its own,
# build/run/ (laid out by scripts/run_tree.sh): the demo game, or with the argument
# "engine" the plain start-up that Config/Autoexec.cfg holds (the sky box, the FPS line
# and the console).
#
# Usage: scripts/run.sh [engine]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
case "${1:-}" in
  "") mode=game ;;
  engine) mode=engine ;;
  *) echo "Usage: scripts/run.sh [engine]" >&2; exit 2 ;;
esac
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVADAN_TESTS=OFF -DKALVADAN_BENCHMARKS=OFF
cmake --build "$root/build" -j"$(nproc)"
if [ ! -x "$root/bin/Kalvadan" ]; then
  echo "Build finished; the engine executable does not exist yet, so there is nothing to start."
  exit 0
fi
"$root/scripts/run_tree.sh" "$root/build/run" "$root/bin/Kalvadan" "$mode"
cd "$root/build/run/bin"
exec ./Kalvadan
