#!/usr/bin/env bash
# The engine side by side with small programs of our own that do the same work through
# other libraries. Each round runs every pair one after the other, and the rounds are
# interleaved, so a machine whose load changes moves both sides of a pair alike. Every
# ratio is the median of the rounds' ratios, printed with the lowest and the highest so
# that the spread shows how far the load moved the figures. All programs run on one
# private Xvfb with Mesa.
#
#   frame, shipped sky    engine fps / benchmarks/compare/peer_sky.c drawing the six faces
#                         with the same texture state, and the FPS line
#   frame, empty          engine fps / peer_sky.c drawing only the FPS line
#   frame, text batch     the same engine runs / benchmarks/compare/peer_text.c drawing
#                         the FPS line's glyphs as one array
#   start-up              engine with the sky, seconds to its first swap /
#                         benchmarks/sdl_clear_swap.c's
#   start-up, equal work  the same engine run / peer_sky.c's seconds to its first swap
#                         with the same textures and texture state
#   start-up to exit      the same, with a quit right after the load; the bare program
#                         quits after its first swap
#   ASE, 3DS, MD2         peer seconds / engine seconds, the fastest of several loads of a
#                         100,000-triangle model (benchmarks/kacbenchfiles.h); the peer is
#                         the model-import library with its normal and tangent steps
#   ASE, shipped files    the same for the shipped fighter.ase and rock.ase (17 and 58 KB),
#                         the fastest of many loads
#   JPEG, PPM             the same for a 2048 x 2048 image against stb_image, the fastest
#                         of more loads, since a PPM load is about a millisecond
#
# The rows table below gives each row's aim and says, where the two sides do not do the
# same work, what each computes; the output repeats it under the figures.
#
# The peers are benchmark-only dependencies; neither the engine nor its tests use them:
#     apt-get install libstb-dev libassimp-dev
#
# Usage: scripts/bench_compare.sh [seconds per frame run, default 5] [build folder]
#                                 [rounds, default and least 11]
# The engine is built (Release, no sanitizers) in the build folder, by default
# build-compare/ at the top of the repository.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-5}
build=${2:-$root/build-compare}
rounds=${3:-11}
width=1024
height=768
loads=5
image_loads=20
small_loads=200

# One row a line: name|label|unit|kind|aim|work. kind: rate (engine / peer, higher is
# better), time (engine / peer, lower is better) or speed (peer / engine: how many times
# faster the engine is). aim: ">= x", "<= x" or empty. work: "equal", or what each side
# computes where they differ.
rows='sky|frame, shipped sky (fps)|fps|rate|>= 0.9|equal
empty|frame, empty with FPS line (fps)|fps|rate|>= 0.9|equal
batch|frame, empty, text batch (fps)|fps|rate|>= 0.9|equal
startup|start-up to first swap (s)|s|time|<= 1.5|the engine starts its managers and loads the sky box; the bare program only opens its window
equal|start-up, equal-work peer (s)|s|time||equal
exit|start-up to exit (s)|s|time||the engine starts, loads the sky box and shuts its managers down; the bare program opens its window and quits
ase|ASE reader (peer s / engine s)|s|speed|>= 1.5|the peer takes smooth normals from the file'"'"'s smoothing groups; the engine computes flat ones
fighter|ASE fighter.ase, 17 KB (peer s / engine s)|s|speed|>= 1|the peer takes smooth normals from the file'"'"'s smoothing groups; the engine computes flat ones
rock|ASE rock.ase, 58 KB (peer s / engine s)|s|speed|>= 1|the peer takes smooth normals from the file'"'"'s smoothing groups; the engine computes flat ones
jpg|JPEG 2048x2048 (peer s / engine s)|s|speed|>= 1|equal
ppm|PPM 2048x2048 (peer s / engine s)|s|speed|>= 1|equal
md2|MD2 reader (peer s / engine s)|s|speed|>= 2|the peer takes its normals from the format'"'"'s normal table; the engine computes them from the positions
3ds|3DS reader (peer s / engine s)|s|speed|>= 2|the peer takes smooth normals from the file'"'"'s smoothing groups; the engine computes flat ones'

if [ "$rounds" -lt 11 ]; then
  echo "At least 11 rounds: a median of fewer moves too much on a shared machine." >&2
  exit 1
fi
if [ ! -f /usr/include/stb/stb_image.h ] || [ ! -f /usr/include/assimp/cimport.h ]; then
  echo "The peer programs need stb_image and the model-import library:" >&2
  echo "    apt-get install libstb-dev libassimp-dev" >&2
  exit 1
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKALVADAN_TESTS=OFF \
      -DKALVADAN_BENCHMARKS=ON -DKALVADAN_BIN_DIR="$build/bin" > /dev/null
cmake --build "$build" --target Kalvadan kalvadan_readtime -j3 > /dev/null
readtime="$build/kalvadan_readtime"

. "$root/scripts/bench_lib.sh"
bench_work
bench_programs

compare="$root/benchmarks/compare"
sdl_flags=$(pkg-config --cflags --libs sdl)
cc -O2 -o "$work/peer_sky" "$compare/peer_sky.c" $sdl_flags -lGL -lGLU
cc -O2 -o "$work/peer_text" "$compare/peer_text.c" $sdl_flags -lGL -lGLU
cc -O2 -o "$work/peer_image" "$compare/peer_image.c" -lm
cc -O2 -o "$work/peer_model" "$compare/peer_model.c" -lassimp

mkdir -p "$work/files"
"$readtime" write "$work/files"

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
  for small in fighter rock; do
    note "$small" "$round" "$("$readtime" model "$root/Data/Base/Mesh/ase/$small.ase" "$small_loads")" \
         "$("$work/peer_model" "$root/Data/Base/Mesh/ase/$small.ase" "$small_loads")"
  done
  for image in jpg ppm; do
    note "$image" "$round" "$("$readtime" image "$work/files/image.$image" "$image_loads")" \
         "$("$work/peer_image" "$work/files/image.$image" "$image_loads")"
  done
done

# The rows table first, then the measurements; rows without measurements are left out.
awk -F'|' -v w="$width" -v h="$height" -v n="$rounds" '
function sort(a, count,    i, j, v) {
  for (i = 2; i <= count; i++) {
    v = a[i]
    for (j = i - 1; j >= 1 && a[j] > v; j--) a[j + 1] = a[j]
    a[j + 1] = v
  }
}
function median(a, count) {
  sort(a, count)
  return count % 2 ? a[(count + 1) / 2] : (a[count / 2] + a[count / 2 + 1]) / 2
}
function ratio(kind, e, p) {
  return kind == "speed" ? (e > 0 ? p / e : 0) : (p > 0 ? e / p : 0)
}
NR == FNR { order[++rows] = $1; label[$1] = $2; unit[$1] = $3; kind[$1] = $4; aim[$1] = $5; work[$1] = $6; next }
{ split($0, m, " "); count[m[1]]++; engine[m[1], count[m[1]]] = m[3]; peer[m[1], count[m[1]]] = m[4] }
END {
  printf "Engine against its peers at %dx%d on Xvfb + Mesa, %d interleaved rounds: each ratio is the median\n", w, h, n
  printf "of the rounds'"'"' ratios, with the lowest and the highest round beside it.\n"
  printf "| %-42s | %-15s | %-15s | %-7s | %-7s | %-7s | %-7s | %-6s | %-11s |\n", "work", "engine", "peer", "ratio",
         "lowest", "highest", "aim", "", "same work"
  printf "|%s|%s|%s|%s|%s|%s|%s|%s|%s|\n", "--------------------------------------------", "-----------------",
         "-----------------", "---------", "---------", "---------", "---------", "--------", "-------------"
  for (r = 1; r <= rows; r++) {
    name = order[r]
    k = count[name]
    if (k == 0) continue
    for (i = 1; i <= k; i++) {
      rs[i] = ratio(kind[name], engine[name, i], peer[name, i]); es[i] = engine[name, i]; ps[i] = peer[name, i]
    }
    mid = median(rs, k); low = rs[1]; high = rs[k]
    split(aim[name], a, " ")
    met = a[1] == "" ? "" : ((a[1] == ">=" ? mid >= a[2] : mid <= a[2]) ? "met" : "MISSED")
    same = "yes"
    if (work[name] != "equal") { notes[++noted] = label[name] ": " work[name]; same = "no, see (" noted ")" }
    printf "| %-42s | %10.4g %-4s | %10.4g %-4s | %7.3f | %7.3f | %7.3f | %-7s | %-6s | %-11s |\n", label[name],
           median(es, k), unit[name], median(ps, k), unit[name], mid, low, high, aim[name], met, same
  }
  if (noted) print "Where the two sides do not do the same work:"
  for (i = 1; i <= noted; i++) printf "  (%d) %s\n", i, notes[i]
}' <(printf '%s\n' "$rows") "$results"
