#!/usr/bin/env bash
# Times zireltbl stats, search (a four-letter word; one with free letters;
# a row), text and uses against the extractor on the same full-size
# text-like image: whole processes, output
# thrown away, the commands taking turns (extractor, stats, search, ...) so
# that a drift of the machine's speed touches all alike; the median of RUNS
# each, and each command's time as a ratio to the extractor's.
# Usage: bash scripts/bench-zireltbl.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-21}

zireltbl=$(realpath -m "$build/zireltbl")
source scripts/full-image.sh
full_image "$build" zireltbl

names=(extractor stats stats-tsv search search-free search-row text text-offs uses)
commands=(
  "$tool rom.z64"
  "$zireltbl stats rom.z64 zirel.tbl"
  "$zireltbl stats --tsv rom.z64 zirel.tbl"
  "$zireltbl search rom.z64 かきくこ zirel.tbl"
  "$zireltbl search --agree rom.z64 がっこう zirel.tbl"
  "$zireltbl search --order=unicode --implied=alphabet rom.z64 かきくこ zirel.tbl"
  "$zireltbl text rom.z64 zirel.tbl"
  "$zireltbl text --offsets rom.z64 zirel.tbl"
  "$zireltbl uses rom.z64 20 zirel.tbl"
)

# Wall time of one run in microseconds, by the shell's own clock.
once_us() {
  local t0=${EPOCHREALTIME/[.,]/}
  $1 > /dev/null 2>&1 || true
  local t1=${EPOCHREALTIME/[.,]/}
  echo $((t1 - t0))
}

declare -A samples
for ((k = 0; k < ${#names[@]}; k++)); do once_us "${commands[k]}" > /dev/null; done  # warm
for ((i = 0; i < runs; i++)); do
  for ((k = 0; k < ${#names[@]}; k++)); do
    samples[${names[k]}]+="$(once_us "${commands[k]}") "
  done
done
median() { tr ' ' '\n' <<< "$1" | sed '/^$/d' | sort -n | sed -n "$(((runs + 1) / 2))p"; }
base=$(median "${samples[extractor]}")
printf '%-11s %10s %7s   (median of %d whole-process runs, taking turns)\n' \
  command ms ratio "$runs"
for name in "${names[@]}"; do
  m=$(median "${samples[$name]}")
  awk -v n="$name" -v m="$m" -v b="$base" 'BEGIN { printf "%-11s %10.2f %7.2f\n", n, m / 1e3, m / b }'
done
