#!/usr/bin/env bash
# Lays out FOLDER as a runtime tree for the engine EXECUTABLE, the one scripts/run.sh
# starts: bin/Kalvadan a link to EXECUTABLE, Data/ and data/ links to the repository's,
# and Config/ a fresh copy of the repository's settings whose Autoexec.cfg starts the demo
# game with the FPS line hidden (F3 shows it; it would stand over the cockpit's COMM
# panel), or with "engine" stays the shipped plain start-up (the sky box, the FPS line and
# the console). The engine reads no command line and opens every file through "../", so
# the start-up is chosen by the tree it runs in; nothing in the repository changes, and
# the logs go to FOLDER/bin.
#
# Usage: scripts/run_tree.sh FOLDER EXECUTABLE [game|engine]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -lt 2 ] || [ $# -gt 3 ] || ! [[ "${3:-game}" =~ ^(game|engine)$ ]]; then
  echo "Usage: scripts/run_tree.sh FOLDER EXECUTABLE [game|engine]" >&2
  exit 2
fi
folder=$1
executable=$(realpath -m "$2")
mode=${3:-game}

mkdir -p "$folder/bin"
ln -sfn "$executable" "$folder/bin/Kalvadan"
for shared in Data data; do
  ln -sfn "$root/$shared" "$folder/$shared"
done
# A fresh copy each time, so that edits to the repository's settings and a change of
# mode both take effect.
rm -rf "$folder/Config"
cp -r "$root/Config" "$folder/Config"
if [ "$mode" = game ]; then
  # MANAGER_OUTPUT_TURN_ON_FPS is the message that hides the line.
  printf '%s\n' "<GameEngine>1<#GameEngine>" \
    "<Action><IDMessage>MANAGER_OUTPUT_TURN_ON_FPS<#IDMessage><Number Param>0<#Number Param><#Action>" \
    > "$folder/Config/Autoexec.cfg"
fi
