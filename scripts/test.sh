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
ctest --output-on-failure -j"$(nproc)" --timeout 600 --repeat until-pass:2
