#!/usr/bin/env bash
# Installs what is missing, builds the engine and starts it from bin/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVADAN_TESTS=OFF -DKALVADAN_BENCHMARKS=OFF
cmake --build "$root/build" -j"$(nproc)"
if [ ! -x "$root/bin/Kalvadan" ]; then
  echo "Build finished; the engine executable does not exist yet, so there is nothing to start."
  exit 0
fi
cd "$root/bin"
exec ./Kalvadan
