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
# Usage: scripts/bench_game.sh [seconds per program, default 10] [build folder] [other engine]
# The engine is built (Release, no sanitizers) in the build folder, by default build-rel/
# at the top of the repository. An other engine, the executable of another build (one
# made from an earlier commit, say), plays in the same run on the same runtime tree: the
# two take turns for three rounds, the first to play changing each round, and each rate
# is the median of its three.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-10}
build=${2:-$root/build-rel}
other=${3:-}
if [ -n "$other" ]; then
  other=$(realpath "$other")
  [ -x "$other" ] || { echo "$other is no executable" >&2; exit 1; }
fi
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
if [ -n "$other" ]; then
  cp -r "$work/game" "$work/other"
  cp "$other" "$work/other/bin/Kalvadan"
fi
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

# play NAME TREE: one game in TREE from start to SIGTERM; adds to the results a line of
# NAME, "frames seconds start-up" from the swap counter and the seconds from the start to
# the waiting screen.
play() {
  local count="$work/frames.count" started waiting
  rm -f "$count"
  started=$(now)
  (cd "$2/bin" && KA_FRAME_COUNT_FILE="$count" LD_PRELOAD="$work/swapcount.so" exec ./Kalvadan > /dev/null 2>&1) &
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
  [ -s "$count" ] || { echo "no frame count from the game in $2" >&2; exit 1; }
  echo "$1 $(cat "$count") $(awk -v s="$started" -v t="$waiting" 'BEGIN { printf "%.3f", t - s }')" >> "$results"
}

results="$work/results"
: > "$results"
if [ -z "$other" ]; then
  play this "$work/game"
else
  for round in 1 2 3; do
    if [ $((round % 2)) -eq 1 ]; then
      play other "$work/other"
      play this "$work/game"
    else
      play this "$work/game"
      play other "$work/other"
    fi
  done
fi

minimal=$(bench_frames "$work" "$seconds" "$work/sdl_clear_swap" "$width" "$height")

awk -v m="$minimal" -v w="$width" -v h="$height" '
function rate(f, s) { return s > 0 ? f / s : 0 }
function median(v, n,    i, j, t) {
  for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j - 1] > v[j]; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
  return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
}
function list(v, n,    i, s) { for (i = 1; i <= n; i++) s = s sprintf(i > 1 ? ", %.1f" : "%.1f", v[i]); return s }
{
  n[$1]++; fps[$1, n[$1]] = rate($2, $3); frames[$1] += $2; secs[$1] += $3
  up[$1, n[$1]] = $4; wait[$1, n[$1]] = $5
}
function show(e, label,    i, f, u, t) {
  for (i = 1; i <= n[e]; i++) { f[i] = fps[e, i]; u[i] = up[e, i]; t[i] = wait[e, i] }
  printf "  %-39s : %8.1f fps  (%s; %d frames in %.2f s)\n", label, median(f, n[e]), list(f, n[e]), frames[e], secs[e]
  printf "  %-39s : %8.2f s\n", "  start to the first frame", median(u, n[e])
  printf "  %-39s : %8.2f s\n", "  start to the waiting screen on screen", median(t, n[e])
  return median(f, n[e])
}
END {
  split(m, mv, " "); mfps = rate(mv[1], mv[2])
  printf "The demo game at %dx%d on Xvfb + Mesa (frames / seconds between first and last swap", w, h
  printf n["other"] ? "; medians of %d interleaved rounds)\n" : ")\n", n["this"]
  g = show("this", "game playing (cockpit view)")
  if (n["other"]) {
    o = show("other", "game playing, other engine")
    if (o > 0) printf "  %-39s : %8.3f\n", "this engine / other engine", g / o
  }
  printf "  %-39s : %8.1f fps  (%d frames in %.2f s)\n", "SDL clear and swap", mfps, mv[1], mv[2]
  if (mfps > 0)
    printf "  %-39s : %8.3f\n", "game / minimal", g / mfps
}' "$results"
