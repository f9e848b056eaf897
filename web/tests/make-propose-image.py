#!/usr/bin/env python3
"""A full-size image of real-looking game text for the page's proposal
tests: the benchmark's held-out text (scripts/bench-propose.py) under its
gojuon layout, written as an image by zirel_mkimage.

    python3 web/tests/make-propose-image.py MKIMAGE OUT.z64
"""

import importlib.util
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "scripts", "bench-propose.py")


def main():
    mkimage, out = sys.argv[1:3]
    found = importlib.util.spec_from_file_location("bench_propose", SCRIPT)
    bench = importlib.util.module_from_spec(found)
    sys.path.insert(0, os.path.dirname(SCRIPT))
    found.loader.exec_module(bench)
    messages = bench.held_out_text()
    used = set(ch for m in messages for line in m for ch in line)
    kanji = sorted(ch for ch in used if ch in bench.ja_corpus.GAME_KANJI)
    name, table = bench.layouts(kanji, used)[0]
    with tempfile.NamedTemporaryFile(suffix=".bin", delete=False) as f:
        f.write(bench.region_bytes(messages, table))
        region = f.name
    try:
        subprocess.run([mkimage, "messages-image", out, region], check=True)
    finally:
        os.unlink(region)


if __name__ == "__main__":
    main()
