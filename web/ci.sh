#!/usr/bin/env bash
# The page's build and browser tests, for CI and by hand (the packages must
# be installed: see .ci/run). Builds the native tool and the test-data
# generator into build-web-native, the page into build-web, installs the
# pinned node modules, runs the pure modules' tests in node, the browser
# tests and the benchmark, and leaves
# screenshots of the page (the demo, 1280x800 and 390x844) and axe-core's
# results per state in build-web/.
set -euo pipefail
cd "$(dirname "$0")/.."

# Every script of the page, its worker and its tests is JavaScript as it
# stands, before any build.
find web -name node_modules -prune -o \( -name '*.js' -o -name '*.mjs' \) -print0 |
  xargs -0 -n1 node --check

cmake -S . -B build-web-native -DZIREL_TESTS=OFF -DZIREL_BENCH=OFF > /dev/null
cmake --build build-web-native -j2 --target n64zirelcnv zireltbl zirel_mkimage zirel_core_probe

cmake -S web -B build-web > /dev/null
cmake --build build-web -j2
echo "page: build-web/n64zirelcnv.html, $(wc -c < build-web/n64zirelcnv.html) bytes;" \
  "module $(wc -c < build-web/zirel_web.wasm) bytes"

(cd web && npm ci --no-audit --no-fund)
# The page's script is laid out by the formatter (web/.prettierrc.json), as
# the C++ is by .clang-format: a change that is not fails here.
(cd web && npx --no-install prettier --check 'js/**/*.mjs' 'tests/**/*.mjs')
export ZIREL_NATIVE_BUILD="$PWD/build-web-native" ZIREL_WEB_BUILD="$PWD/build-web"
# The pure modules in node first (no browser), then the page in Chromium.
(cd web && node --import ./tests/unit/register.mjs --test tests/unit/)
(cd web && node --test --test-concurrency=1 tests/*.test.mjs)
(cd web && node tests/bench.mjs)
echo "screenshots: build-web/screenshot.png, build-web/screenshot-1280x800.png, build-web/screenshot-390x844.png," \
  "build-web/screenshot-workbench.png and screenshot-workbench-{390x844,1280x800,1920x1080}.png;" \
  "axe-core results: build-web/axe-report.txt"
