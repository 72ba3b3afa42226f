#!/usr/bin/env bash
# Frame rate of the engine at 640x480 with nothing loaded, in render mode 0 (SDL) and in
# render mode 1 (Win32 on the engine's own X and GLX layer), next to a minimal SDL 1.2 +
# OpenGL program that only clears and swaps, all on one private Xvfb with Mesa.
#
# Every program runs with the same preloaded counter (benchmarks/swapcount.c) around
# SDL_GL_SwapBuffers and glXSwapBuffers, so each frame is counted the same way and the
# engine needs no hook of its own; start-up and shut-down fall outside the first and
# last swap.
#
# Usage: scripts/bench_frame.sh [seconds per program, default 10] [build folder]
# The engine is built (RelWithDebInfo, no sanitizers) in the build folder, by default
# build-bench/ at the top of the repository.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-10}
build=${2:-$root/build-bench}
width=640
height=480

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVADAN_TESTS=OFF \
      -DKALVADAN_BENCHMARKS=OFF -DKALVADAN_BIN_DIR="$build/bin" > /dev/null
cmake --build "$build" --target Kalvadan -j"$(nproc)" > /dev/null

. "$root/scripts/bench_lib.sh"
bench_work
bench_programs

# One runtime tree per render mode, each with a 640x480 window and a start-up script
# that loads nothing.
for mode in 0 1; do
  bench_tree "$work/mode$mode" "$mode" "$width" "$height"
  echo "<GameEngine>0<#GameEngine>" > "$work/mode$mode/Config/Autoexec.cfg"
done
bench_xvfb

sdl=$(bench_frames "$work/mode0/bin" "$seconds" ./Kalvadan)
win32=$(bench_frames "$work/mode1/bin" "$seconds" ./Kalvadan)
minimal=$(bench_frames "$work" "$seconds" "$work/sdl_clear_swap" "$width" "$height")

awk -v s="$sdl" -v g="$win32" -v m="$minimal" -v w="$width" -v h="$height" '
function rate(v) { return v[2] > 0 ? v[1] / v[2] : 0 }
BEGIN {
  split(s, sv, " "); split(g, gv, " "); split(m, mv, " ");
  sfps = rate(sv); gfps = rate(gv); mfps = rate(mv);
  printf "Frame rate at %dx%d on Xvfb + Mesa (frames / seconds between first and last swap)\n", w, h;
  printf "  engine mode 0 (SDL), nothing loaded   : %8.1f fps  (%d frames in %.2f s)\n", sfps, sv[1], sv[2];
  printf "  engine mode 1 (Win32), nothing loaded : %8.1f fps  (%d frames in %.2f s)\n", gfps, gv[1], gv[2];
  printf "  SDL clear and swap                    : %8.1f fps  (%d frames in %.2f s)\n", mfps, mv[1], mv[2];
  if (mfps > 0) {
    printf "  engine mode 0 / minimal               : %8.3f\n", sfps / mfps;
    printf "  engine mode 1 / minimal               : %8.3f\n", gfps / mfps;
  }
}'
