#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang in build-fuzz/ and runs each one,
# for a bounded number of runs and seconds, over its seed corpus. Exits non-zero when
# any target crashes (sanitizer report, fault, leak or timeout).
#   Each target runs its own count of inputs (build-fuzz/targets.txt, written by fuzz/,
#   gives it: 20000 for the model and image readers, fewer for the content readers) and
#   KALVADAN_FUZZ_SECONDS (default 60) at most; KALVADAN_FUZZ_RUNS, when set, is the
#   count for every target.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
seconds="${KALVADAN_FUZZ_SECONDS:-60}"

"$root/scripts/setup.sh"
cmake -S "$root/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p "$build/artifacts"
failed=()
while read -r name seeds target_runs; do
  [ -n "$name" ] || continue
  runs="${KALVADAN_FUZZ_RUNS:-$target_runs}"
  # New inputs go to a fresh work folder; the seed folders are only read.
  work="$build/work/$name"
  rm -rf "$work"
  mkdir -p "$work"
  corpora=("$work")
  for folder in "$build/corpus/$seeds" "$root/fuzz/corpus/$seeds"; do
    [ -d "$folder" ] && corpora+=("$folder")
  done
  log="$build/$name.log"
  echo "fuzz: $name (${runs} runs, ${seconds} s at most)"
  if "$build/$name" -runs="$runs" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
       -artifact_prefix="$build/artifacts/$name-" "${corpora[@]}" >"$log" 2>&1; then
    grep -E "^stat::number_of_executed_units" "$log" | sed "s/^/fuzz: $name /" || true
  else
    echo "fuzz: $name FAILED, see $log and $build/artifacts/" >&2
    tail -n 60 "$log" >&2
    failed+=("$name")
  fi
done <"$build/targets.txt"

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: crashes in ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: every target passed"
