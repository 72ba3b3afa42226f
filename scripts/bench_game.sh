#!/usr/bin/env bash
# The demo game's speed at 1024x768 on one private Xvfb with Mesa: the time from the
# engine's start to its waiting screen (the last loading frame, until a key), and the frame
# rate while the game plays, next to the minimal SDL 1.2 + OpenGL program that only clears
# and swaps at the same size.
#
# Frames are counted as in bench_frame.sh, by the preloaded swap counter
# (benchmarks/swapcount.c); the game's count starts again (SIGUSR1) once the key has
# started the game and its sights are on screen, so loading and waiting fall outside it.
#
# Usage: scripts/bench_game.sh [seconds per program, default 10] [build folder]
# The engine is built (Release, no sanitizers) in the build folder, by default build-rel/
# at the top of the repository.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-10}
build=${2:-$root/build-rel}
width=1024
height=768
caption="Kalvadan Engine Beta 5 SDL OpenGl Rendering"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKALVADAN_TESTS=OFF \
      -DKALVADAN_BENCHMARKS=ON -DKALVADAN_BIN_DIR="$build/bin" > /dev/null
cmake --build "$build" --target Kalvadan -j3 > /dev/null

. "$root/scripts/bench_lib.sh"
bench_work
bench_programs

# The shipped start-up with its game flag set, in render mode 0 at the game's size.
bench_tree "$work/game" 0 "$width" "$height"
sed -i '1s/^<GameEngine>0<#GameEngine>/<GameEngine>1<#GameEngine>/' "$work/game/Config/Autoexec.cfg"
grep -q '^<GameEngine>1<#GameEngine>' "$work/game/Config/Autoexec.cfg" \
  || { echo "the start-up has no game flag to set" >&2; exit 1; }
bench_xvfb

now() { date +%s.%N; }

# pixel X Y: "R G B" of the engine window's pixel, empty while there is no window.
pixel() {
  local id
  id=$(xdotool search --name "^$caption\$" 2> /dev/null | head -n 1) || return 0
  [ -n "$id" ] || return 0
  import -window "$id" -crop "1x1+$1+$2" -depth 8 rgb:- 2> /dev/null | od -An -tu1 | xargs
}

# wait_for SECONDS TEST X Y: polls the pixel until TEST "R G B" holds; fails on time out.
wait_for() {
  local deadline=$(( $(date +%s) + $1 )) test=$2 x=$3 y=$4 rgb
  while [ "$(date +%s)" -lt "$deadline" ]; do
    rgb=$(pixel "$x" "$y")
    if [ -n "$rgb" ] && $test $rgb; then return 0; fi
    kill -0 "$bench_pid" 2> /dev/null || { echo "the game ended early" >&2; return 1; }
    sleep 0.02
  done
  echo "timed out waiting at ($x, $y), last $rgb" >&2
  return 1
}
# Loading frame 5 is (30, 200, 200); the left sight's middle is bright green.
waiting_screen() { [ "$1" -lt 70 ] && [ "$2" -gt 160 ] && [ "$3" -gt 160 ]; }
left_sight() { [ "$2" -gt 200 ] && [ "$1" -lt 100 ]; }

count="$work/frames.count"
rm -f "$count"
started=$(now)
(cd "$work/game/bin" && KA_FRAME_COUNT_FILE="$count" LD_PRELOAD="$work/swapcount.so" exec ./Kalvadan > /dev/null 2>&1) &
bench_pid=$!
wait_for 120 waiting_screen 800 300
waiting=$(now)
xdotool search --sync --name "^$caption\$" windowfocus --sync key a
wait_for 60 left_sight 448 384
kill -USR1 "$bench_pid"
sleep "$seconds"
kill -TERM "$bench_pid"
wait "$bench_pid" || true
bench_pid=""
[ -s "$count" ] || { echo "no frame count from the game" >&2; exit 1; }
game=$(cat "$count")

minimal=$(bench_frames "$work" "$seconds" "$work/sdl_clear_swap" "$width" "$height")

awk -v g="$game" -v m="$minimal" -v w="$width" -v h="$height" -v s="$started" -v t="$waiting" '
function rate(v) { return v[2] > 0 ? v[1] / v[2] : 0 }
BEGIN {
  split(g, gv, " "); split(m, mv, " ");
  gfps = rate(gv); mfps = rate(mv);
  printf "The demo game at %dx%d on Xvfb + Mesa (frames / seconds between first and last swap)\n", w, h;
  printf "  start to the first frame              : %8.2f s\n", gv[3];
  printf "  start to the waiting screen on screen : %8.2f s\n", t - s;
  printf "  game playing (cockpit view)           : %8.1f fps  (%d frames in %.2f s)\n", gfps, gv[1], gv[2];
  printf "  SDL clear and swap                    : %8.1f fps  (%d frames in %.2f s)\n", mfps, mv[1], mv[2];
  if (mfps > 0)
    printf "  game / minimal                        : %8.3f\n", gfps / mfps;
}'
