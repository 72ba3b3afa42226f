#!/usr/bin/env bash
# Rebuilds the seed corpus of the image fuzz target, fuzz/corpus/image/, from the
# image loader tests' file writers (fuzz/kacfuzzimageseeds.cpp).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"${CXX:-c++}" -std=c++17 -O1 -I"$root/src" -I"$root/tests" "$root/fuzz/kacfuzzimageseeds.cpp" \
  -o "$work/kacfuzzimageseeds" -ljpeg
rm -rf "$root/fuzz/corpus/image"
"$work/kacfuzzimageseeds" "$root/fuzz/corpus/image"
echo "seeds: $(ls "$root/fuzz/corpus/image" | wc -l) files in fuzz/corpus/image"
