#!/usr/bin/env bash
# How good zireltbl propose is: builds the Release zireltbl and the image
# maker, then runs scripts/bench-propose.py, which makes full-size images of
# held-out Japanese text (Debian's manpages-ja-dev, which the model never
# read) under three table layouts and prints, per layout, the share of the
# glyph items proposed right, the precision and the time.
# Needs manpages-ja-dev, mecab and mecab-ipadic-utf8 (Debian).
# Usage: bash scripts/bench-propose.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
for need in /usr/share/man/ja/man2 /usr/share/man/ja/man3; do
  [ -d "$need" ] || { echo "bench-propose: $need missing; apt-get install manpages-ja-dev"; exit 1; }
done
command -v mecab > /dev/null || { echo "bench-propose: mecab missing; apt-get install mecab mecab-ipadic-utf8"; exit 1; }
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$build" -j2 --target zireltbl zirel_mkimage > /dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 scripts/bench-propose.py "$(realpath "$build/zireltbl")" \
  "$(realpath "$build/tools/zirel_mkimage")" "$work"
