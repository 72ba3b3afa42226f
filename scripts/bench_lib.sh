# What the frame benchmarks share, sourced by bench_frame.sh, bench_game.sh and
# bench_compare.sh after they set root and build: a scratch folder, runtime trees, a
# private Xvfb and the swap counter.

# bench_stop PID: ends a background program, if one is given, and waits for it.
bench_stop() {
  if [ -n "$1" ]; then kill "$1" 2> /dev/null || true; wait "$1" 2> /dev/null || true; fi
}

# bench_work: a scratch folder in work, removed at exit together with the Xvfb and the
# program whose id a script keeps in bench_pid.
bench_work() {
  work=$(mktemp -d)
  xvfb_pid=""
  bench_pid=""
  trap 'bench_stop "$bench_pid"; bench_stop "$xvfb_pid"; rm -rf "$work"' EXIT
}

# bench_programs: the minimal SDL clear-and-swap program and the swap counter, built in
# work.
bench_programs() {
  local sdl_flags
  sdl_flags=$(pkg-config --cflags --libs sdl)
  cc -O2 -o "$work/sdl_clear_swap" "$root/benchmarks/sdl_clear_swap.c" $sdl_flags -lGL
  cc -O2 -shared -fPIC -o "$work/swapcount.so" "$root/benchmarks/swapcount.c" -ldl
}

# bench_tree FOLDER MODE WIDTH HEIGHT: a copy of the runtime tree with the built engine
# in FOLDER/bin and a window of WIDTH x HEIGHT in render mode MODE.
bench_tree() {
  local tree="$1"
  mkdir -p "$tree/bin"
  for folder in Config Data data; do
    [ -d "$root/$folder" ] && cp -r "$root/$folder" "$tree/$folder"
  done
  cp "$build/bin/Kalvadan" "$tree/bin/Kalvadan"
  printf '%s\n' "<RenderMode>$2<#RenderMode>" "<ScreenWidth>$3<#ScreenWidth>" \
         "<ScreenHeight>$4<#ScreenHeight>" "<ScreenDepth>32<#ScreenDepth>" \
         "<FullScreen>0<#FullScreen>" > "$tree/Config/Render.cfg"
}

# Xvfb picks a free display and writes its number once it accepts connections; -noreset
# keeps it up between the programs. Sets xvfb_pid and DISPLAY.
bench_xvfb() {
  mkfifo "$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset +extension GLX 3> "$work/display" \
       2> "$work/xvfb.log" &
  xvfb_pid=$!
  local display
  read -r -t 20 display < "$work/display" || { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$display"
}

# bench_frames FOLDER SECONDS PROGRAM...: runs a program from a folder for the given
# seconds under the swap counter (benchmarks/swapcount.c, built as $work/swapcount.so),
# ends it with SIGTERM (SDL, and the Win32 mode's window, turn it into a quit) and prints
# "frames seconds start-up" from the counter.
bench_frames() {
  local count="$work/frames.count"
  local folder="$1" run_seconds="$2"
  shift 2
  rm -f "$count"
  (cd "$folder" && KA_FRAME_COUNT_FILE="$count" LD_PRELOAD="$work/swapcount.so" exec "$@" > /dev/null 2>&1) &
  local pid=$!
  sleep "$run_seconds"
  kill -TERM "$pid" 2> /dev/null || true
  wait "$pid" || true
  [ -s "$count" ] || { echo "no frame count from $*" >&2; exit 1; }
  cat "$count"
}
