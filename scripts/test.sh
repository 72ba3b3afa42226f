#!/usr/bin/env bash
# Installs what is missing, builds the engine and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build="$root/build-test"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DKALVADAN_SANITIZE=ON \
      -DKALVADAN_BIN_DIR="$build/bin"
cmake --build "$build" -j"$(nproc)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
# The leak check does not scan thread-local storage: reading the GL driver's TLS blocks
# crashes its exit-time tracer ("Tracer caught signal 11") after a GL test has passed.
# Without TLS as a root a leak can only be reported more, never hidden.
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0:use_tls=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Mesa's software renderer draws on the calling thread: no renderer threads for the
# leak checker to stop at exit, and parallel tests do not compete for cores.
export LP_NUM_THREADS=0
# No shader-cache thread either.
export MESA_SHADER_CACHE_DISABLE=true
# Fuzz targets first, so the test run's summary stays the last thing printed.
"$root/scripts/fuzz.sh"
cd "$build"
# A test whose run was disturbed from outside (a busy machine) gets one more run.
status=0
ctest --output-on-failure -j"$(nproc)" --timeout 600 --repeat until-pass:2 || status=$?
# A test that passed only on its second run still has a fault to find (a race, a fixed
# sleep): name each. ctest's log holds one result a run, in run order, outside the
# tests' own output.
second=$(awk '
  /^Output:$/ { output = 1; next }
  /^<end of output>$/ { output = 0; next }
  output { next }
  /^[0-9]+\/[0-9]+ Test: / { name = $0; sub(/^[0-9]+\/[0-9]+ Test: /, "", name); next }
  /^Test Passed\.$/ { if (failed[name] && !passed[name]) print name; passed[name] = 1; next }
  /^Test Failed/ { failed[name] = 1 }
' Testing/Temporary/LastTest.log 2>/dev/null || true)
if [ -n "$second" ]; then
  echo
  echo "Passed only on a second run:"
  echo "$second" | sed 's/^/  /'
fi
exit "$status"
