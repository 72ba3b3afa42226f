#!/usr/bin/env bash
# The engine side by side with small programs of our own that do the same work through
# other libraries, each pair run one after the other, three rounds; every ratio is the
# median of the three rounds. All programs run on one private Xvfb with Mesa.
#
#   frame, shipped sky    engine fps / benchmarks/compare/peer_sky.c drawing the six faces
#                         with the same texture state, and the FPS line      (aim >= 0.9)
#   frame, empty          engine fps / peer_sky.c drawing only the FPS line  (aim >= 0.9)
#   frame, text batch     the same engine runs / benchmarks/compare/peer_text.c drawing
#                         the FPS line's glyphs as one array                 (aim >= 0.9)
#   start-up              engine with the sky, seconds to its first swap /
#                         benchmarks/sdl_clear_swap.c's                      (aim <= 1.5)
#   start-up, equal work  the same engine run / peer_sky.c's seconds to its first swap
#                         with the same textures and texture state           (no aim)
#   start-up to exit      the same, with a quit right after the load; the bare program
#                         quits after its first swap                         (no aim)
#   ASE, 3DS, MD2         peer seconds / engine seconds, the fastest of several loads of a
#                         100,000-triangle model (benchmarks/kacbenchfiles.h); the peer is
#                         the model-import library with its normal and tangent steps
#                         (ASE >= 1, 3DS and MD2 >= 2)
#   JPEG, PPM             the same for a 2048 x 2048 image against stb_image, the fastest
#                         of more loads, since a PPM load is about a millisecond (aim >= 1)
#
# The peers are benchmark-only dependencies; neither the engine nor its tests use them:
#     apt-get install libstb-dev libassimp-dev
#
# Usage: scripts/bench_compare.sh [seconds per frame run, default 5] [build folder]
# The engine is built (Release, no sanitizers) in the build folder, by default
# build-compare/ at the top of the repository.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-5}
build=${2:-$root/build-compare}
width=1024
height=768
rounds=3
loads=5
image_loads=20

if [ ! -f /usr/include/stb/stb_image.h ] || [ ! -f /usr/include/assimp/cimport.h ]; then
  echo "The peer programs need stb_image and the model-import library:" >&2
  echo "    apt-get install libstb-dev libassimp-dev" >&2
  exit 1
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKALVADAN_TESTS=OFF \
      -DKALVADAN_BENCHMARKS=ON -DKALVADAN_BIN_DIR="$build/bin" > /dev/null
cmake --build "$build" --target Kalvadan kalvadan_readtime -j3 > /dev/null
readtime="$build/kalvadan_readtime"

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2> /dev/null || true; wait "$xvfb_pid" 2> /dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

compare="$root/benchmarks/compare"
sdl_flags=$(pkg-config --cflags --libs sdl)
cc -O2 -o "$work/sdl_clear_swap" "$root/benchmarks/sdl_clear_swap.c" $sdl_flags -lGL
cc -O2 -shared -fPIC -o "$work/swapcount.so" "$root/benchmarks/swapcount.c" -ldl
cc -O2 -o "$work/peer_sky" "$compare/peer_sky.c" $sdl_flags -lGL -lGLU
cc -O2 -o "$work/peer_text" "$compare/peer_text.c" $sdl_flags -lGL -lGLU
cc -O2 -o "$work/peer_image" "$compare/peer_image.c" -lm
cc -O2 -o "$work/peer_model" "$compare/peer_model.c" -lassimp

mkdir -p "$work/files"
"$readtime" write "$work/files"

. "$root/scripts/bench_lib.sh"

# Runtime trees at width x height in render mode 0: "sky" runs the shipped Autoexec.cfg
# (it loads the sky box), "empty" loads nothing, "quit" loads the sky and quits.
for tree in sky empty quit; do
  bench_tree "$work/$tree" 0 "$width" "$height"
done
echo "<GameEngine>0<#GameEngine>" > "$work/empty/Config/Autoexec.cfg"
printf '%s\n' "<Action><IDMessage>KERNEL_QUIT<#IDMessage><Number Param>0<#Number Param><#Action>" \
       >> "$work/quit/Config/Autoexec.cfg"
textures="$root/Data/Base/Texture"
bench_xvfb

# Seconds a program takes from its start to its own exit.
wall() {
  local folder="$1"
  shift
  local start end
  start=$(date +%s.%N)
  (cd "$folder" && exec "$@" > /dev/null 2>&1) || true
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f\n", e - s }'
}

fps() { awk '{ print ($2 > 0 ? $1 / $2 : 0) }' <<< "$1"; }
startup() { awk '{ print $3 }' <<< "$1"; }

results="$work/results"
: > "$results"
# One line a measurement: name round engine peer.
note() { echo "$1 $2 $3 $4" >> "$results"; }

for round in $(seq 1 "$rounds"); do
  engine=$(bench_frames "$work/sky/bin" "$seconds" ./Kalvadan)
  peer=$(bench_frames "$work" "$seconds" "$work/peer_sky" "$width" "$height" "$textures" sky)
  note sky "$round" "$(fps "$engine")" "$(fps "$peer")"
  bare=$(bench_frames "$work" 1 "$work/sdl_clear_swap" "$width" "$height")
  note startup "$round" "$(startup "$engine")" "$(startup "$bare")"
  note equal "$round" "$(startup "$engine")" "$(startup "$peer")"

  engine=$(bench_frames "$work/empty/bin" "$seconds" ./Kalvadan)
  peer=$(bench_frames "$work" "$seconds" "$work/peer_sky" "$width" "$height" "$textures" text)
  note empty "$round" "$(fps "$engine")" "$(fps "$peer")"
  peer=$(bench_frames "$work" "$seconds" "$work/peer_text" "$width" "$height" "$textures")
  note batch "$round" "$(fps "$engine")" "$(fps "$peer")"

  note exit "$round" "$(wall "$work/quit/bin" ./Kalvadan)" \
       "$(wall "$work" "$work/sdl_clear_swap" "$width" "$height" 1)"

  for model in ase 3ds md2; do
    note "$model" "$round" "$("$readtime" model "$work/files/ship.$model" "$loads")" \
         "$("$work/peer_model" "$work/files/ship.$model" "$loads")"
  done
  for image in jpg ppm; do
    note "$image" "$round" "$("$readtime" image "$work/files/image.$image" "$image_loads")" \
         "$("$work/peer_image" "$work/files/image.$image" "$image_loads")"
  done
done

# Frame rows compare rates (engine / peer, higher is better), start-up rows times
# (engine / peer, lower is better), reader rows times (peer / engine: how many times
# faster the engine is).
awk -v w="$width" -v h="$height" '
function median(a, b, c) { return a > b ? (b > c ? b : (a > c ? c : a)) : (a > c ? a : (b > c ? c : b)) }
{ engine[$1, $2] = $3; peer[$1, $2] = $4 }
function row(name, label, unit, kind, aim, better,    r, ratio, e, p, i) {
  for (i = 1; i <= 3; i++) {
    e = engine[name, i]; p = peer[name, i]
    r[i] = kind == "rate" ? (p > 0 ? e / p : 0) : kind == "time" ? (p > 0 ? e / p : 0) : (e > 0 ? p / e : 0)
  }
  ratio = median(r[1], r[2], r[3])
  e = median(engine[name, 1], engine[name, 2], engine[name, 3])
  p = median(peer[name, 1], peer[name, 2], peer[name, 3])
  met = aim == "" ? "" : (better == ">=" ? (ratio >= aim ? "met" : "MISSED") : (ratio <= aim ? "met" : "MISSED"))
  printf "| %-34s | %10.4g %-4s | %10.4g %-4s | %7.3f | %-7s | %-6s |\n", label, e, unit, p, unit, ratio,
         aim == "" ? "" : better " " aim, met
}
END {
  printf "Engine against its peers at %dx%d on Xvfb + Mesa, ratios as medians of three interleaved rounds\n", w, h
  printf "| %-34s | %-15s | %-15s | %-7s | %-7s | %-6s |\n", "work", "engine", "peer", "ratio", "aim", ""
  printf "|%s|%s|%s|%s|%s|%s|\n", "------------------------------------", "-----------------", "-----------------", "---------", "---------", "--------"
  row("sky", "frame, shipped sky (fps)", "fps", "rate", 0.9, ">=")
  row("empty", "frame, empty with FPS line (fps)", "fps", "rate", 0.9, ">=")
  row("batch", "frame, empty, text batch (fps)", "fps", "rate", 0.9, ">=")
  row("startup", "start-up to first swap (s)", "s", "time", 1.5, "<=")
  row("equal", "start-up, equal-work peer (s)", "s", "time", "", "")
  row("exit", "start-up to exit (s)", "s", "time", "", "")
  row("ase", "ASE reader (peer s / engine s)", "s", "speed", 1, ">=")
  row("jpg", "JPEG 2048x2048 (peer s / engine s)", "s", "speed", 1, ">=")
  row("ppm", "PPM 2048x2048 (peer s / engine s)", "s", "speed", 1, ">=")
  row("md2", "MD2 reader (peer s / engine s)", "s", "speed", 2, ">=")
  row("3ds", "3DS reader (peer s / engine s)", "s", "speed", 2, ">=")
}' "$results"
