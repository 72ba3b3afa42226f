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

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2> /dev/null || true; wait "$xvfb_pid" 2> /dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

sdl_flags=$(pkg-config --cflags --libs sdl)
cc -O2 -o "$work/sdl_clear_swap" "$root/benchmarks/sdl_clear_swap.c" $sdl_flags -lGL
cc -O2 -shared -fPIC -o "$work/swapcount.so" "$root/benchmarks/swapcount.c" -ldl

# One runtime tree per render mode, each with a 640x480 window and a start-up script
# that loads nothing.
for mode in 0 1; do
  tree="$work/mode$mode"
  mkdir -p "$tree/bin"
  for folder in Config Data data; do
    [ -d "$root/$folder" ] && cp -r "$root/$folder" "$tree/$folder"
  done
  cp "$build/bin/Kalvadan" "$tree/bin/Kalvadan"
  printf '%s\n' "<RenderMode>$mode<#RenderMode>" "<ScreenWidth>$width<#ScreenWidth>" \
         "<ScreenHeight>$height<#ScreenHeight>" "<ScreenDepth>32<#ScreenDepth>" \
         "<FullScreen>0<#FullScreen>" > "$tree/Config/Render.cfg"
  echo "<GameEngine>0<#GameEngine>" > "$tree/Config/Autoexec.cfg"
done

# Xvfb picks a free display and writes its number once it accepts connections; -noreset
# keeps it up between the programs.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset +extension GLX 3> "$work/display" \
     2> "$work/xvfb.log" &
xvfb_pid=$!
read -r -t 20 display < "$work/display" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"

# Runs a program from a folder for the given seconds, ends it with SIGTERM (SDL, and the
# Win32 mode's window, turn it into a quit) and prints "frames seconds" from the counter.
measure() {
  local count="$work/$1.count"
  local folder="$2"
  shift 2
  rm -f "$count"
  (cd "$folder" && KA_FRAME_COUNT_FILE="$count" LD_PRELOAD="$work/swapcount.so" exec "$@" > /dev/null 2>&1) &
  local pid=$!
  sleep "$seconds"
  kill -TERM "$pid" 2> /dev/null || true
  wait "$pid" || true
  [ -s "$count" ] || { echo "no frame count from $1" >&2; exit 1; }
  cat "$count"
}

sdl=$(measure sdl "$work/mode0/bin" ./Kalvadan)
win32=$(measure win32 "$work/mode1/bin" ./Kalvadan)
minimal=$(measure minimal "$work" "$work/sdl_clear_swap" "$width" "$height")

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
