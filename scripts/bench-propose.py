#!/usr/bin/env python3
"""How good `zireltbl propose` is: full-size images made from held-out
Japanese text under several table layouts, proposed, and scored.

    python3 scripts/bench-propose.py ZIRELTBL MKIMAGE WORKDIR

The text: Debian's Japanese manual pages of sections 2 and 3 (package
manpages-ja-dev), which the model (scripts/gen-model.py) never reads, made
game-like by scripts/ja_corpus.py exactly as the model's text is; messages
are taken until ITEMS glyph items. Each message's lines end in a break item
(CD), the message in a control item (7F 00).

The layouts (which code each character has):
  gojuon   hiragana in gojuon order, then their voiced and small letters in
           blocks of their own, katakana in Unicode order, punctuation,
           digits, kanji
  unicode  hiragana and katakana in Unicode order with holes (letters left
           out, codes left unused), punctuation, digits, kanji
  random   every character on a code drawn at random

For each: the share of the glyph items, kanji left out, whose cell the
proposal (at the default confidence) gives the right text, split into
hiragana, katakana (with ー), punctuation (with digits) and the full-width
space; the precision (of the glyph items whose cell got a proposal, the
share that is right); the time of the command. Then the same with a table
holding the cells of two words the user knows.
"""

import os
import random
import resource
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ja_corpus  # noqa: E402

ITEMS = int(os.environ.get("BENCH_PROPOSE_ITEMS", "45000"))
HELD_OUT_SECTIONS = ["2", "3"]
KNOWN_WORDS = ["ファイル", "ばあい"]

GOJUON = "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん"
VOICED = "がぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽ"
SMALL = "ぁぃぅぇぉっゃゅょゎ"
REST = "ゐゑゔ"
TAIL = ["ー"] + ja_corpus.PUNCTUATION + ja_corpus.DIGITS


def held_out_text():
    messages = []
    items = 0
    for message in ja_corpus.messages(HELD_OUT_SECTIONS, "held-out"):
        messages.append(message)
        items += sum(len(line) for line in message)
        if items >= ITEMS:
            break
    return messages


def glyph_codes():
    return [c for c in range(256) if c not in (0x7F, 0xCD)]


def place(order, holes=()):
    """Codes from 00 up for `order`, skipping 7F and CD and leaving a code
    unused before each index in `holes`."""
    codes = glyph_codes()
    table = {}
    at = 0
    for i, ch in enumerate(order):
        if i in holes:
            at += 1
        table[ch] = codes[at]
        at += 1
    return table


def layouts(kanji, used):
    gojuon = list(GOJUON + VOICED + SMALL + REST) + ja_corpus.KATAKANA + TAIL + kanji
    hira_holes = [c for c in ja_corpus.HIRAGANA if c not in "ゎゐゑゔ"]
    kata_holes = [c for c in ja_corpus.KATAKANA if c not in "ヮヰヱヵヶ"]
    unicode = hira_holes + kata_holes + TAIL + kanji
    holes = {10, 40, 90, 120, 170}
    chars = sorted(used)
    codes = glyph_codes()
    random.Random(22).shuffle(codes)
    return [
        ("gojuon", place(gojuon)),
        ("unicode", place(unicode, holes)),
        ("random", {ch: codes[i] for i, ch in enumerate(chars)}),
    ]


def region_bytes(messages, table):
    out = bytearray()
    for message in messages:
        for i, line in enumerate(message):
            if i > 0:
                out.append(0xCD)
            out.extend(table[ch] for ch in line)
        out += b"\x7f\x00"
    return bytes(out)


def category(ch):
    if ch in ja_corpus.HIRAGANA:
        return "hiragana"
    if ch in ja_corpus.KATAKANA or ch == "ー":
        return "katakana"
    if ch == "\u3000":
        return "space"
    return "punct"


def score(messages, table, proposed, known):
    """Shares of the non-kanji items right (all, and by category) and the
    precision, counting known cells as the user's (right, not proposed)."""
    truth = {code: ch for ch, code in table.items()}
    counts = {}
    for message in messages:
        for line in message:
            for ch in line:
                counts[ch] = counts.get(ch, 0) + 1
    right = {}
    total = {}
    proposed_items = 0
    proposed_right = 0
    for ch, n in counts.items():
        code = table[ch]
        text = known.get(code, proposed.get(code))
        if code in proposed and code not in known:
            proposed_items += n
            proposed_right += n if proposed[code] == ch else 0
        if ch in ja_corpus.GAME_KANJI:
            continue
        cat = category(ch)
        total[cat] = total.get(cat, 0) + n
        right[cat] = right.get(cat, 0) + (n if text == ch else 0)
    all_total = sum(total.values())
    all_right = sum(right.values())
    shares = {cat: 100.0 * right.get(cat, 0) / total[cat] for cat in total}
    precision = 100.0 * proposed_right / proposed_items if proposed_items else 100.0
    return 100.0 * all_right / all_total, shares, precision


def run_propose(zireltbl, image, table_file=None):
    args = [zireltbl, "propose", image] + ([table_file] if table_file else [])
    started = time.monotonic()
    cpu_before = resource.getrusage(resource.RUSAGE_CHILDREN)
    result = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=True)
    seconds = time.monotonic() - started
    cpu_after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (cpu_after.ru_utime + cpu_after.ru_stime) - (cpu_before.ru_utime + cpu_before.ru_stime)
    proposed = {}
    for line in result.stdout.decode("utf-8").split("\n"):
        if len(line) > 3 and line[2] == "=" and not line.startswith("#"):
            proposed[int(line[:2], 16)] = line[3:]
    return proposed, seconds, cpu


def known_cells(messages, table):
    """The cells of KNOWN_WORDS, as the user would type them."""
    text = "".join(line for m in messages for line in m)
    cells = {}
    for word in KNOWN_WORDS:
        if word in text:
            for ch in word:
                cells[table[ch]] = ch
    return cells


def main():
    zireltbl, mkimage, work = sys.argv[1:4]
    messages = held_out_text()
    used = set(ch for m in messages for line in m for ch in line)
    kanji = sorted(ch for ch in used if ch in ja_corpus.GAME_KANJI)
    items = sum(len(line) for m in messages for line in m)
    print("held-out text: %d messages, %d glyph items, %d characters, %d of them kanji "
          "(%d kanji items)" % (len(messages), items, len(used), len(kanji),
                                sum(line.count(k) for m in messages for line in m for k in kanji)))
    print(flush=True)
    header = "%-8s %-8s %7s %7s %7s %7s %7s %9s %6s %6s" % (
        "layout", "table", "right", "hira", "kata", "punct", "space", "precision", "time", "cpu")
    print(header)
    print("-" * len(header))
    for name, table in layouts(kanji, used):
        region = os.path.join(work, name + ".bin")
        image = os.path.join(work, name + ".z64")
        with open(region, "wb") as f:
            f.write(region_bytes(messages, table))
        subprocess.run([mkimage, "messages-image", image, region], check=True)
        with open(os.path.join(work, name + "-truth.txt"), "w", encoding="utf-8") as f:
            for ch, code in sorted(table.items(), key=lambda item: item[1]):
                f.write("%02X=%s\n" % (code, ch))
        cells = known_cells(messages, table)
        known_file = os.path.join(work, name + "-known.txt")
        with open(known_file, "w", encoding="utf-8") as f:
            for code in sorted(cells):
                f.write("%02X=%s\n" % (code, cells[code]))
        for label, table_file, known in (("none", None, {}), ("2 words", known_file, cells)):
            proposed, seconds, cpu = run_propose(zireltbl, image, table_file)
            right, shares, precision = score(messages, table, proposed, known)
            print("%-8s %-8s %6.1f%% %6.1f%% %6.1f%% %6.1f%% %6.1f%% %8.1f%% %5.1fs %5.1fs" % (
                name, label, right, shares.get("hiragana", 0), shares.get("katakana", 0),
                shares.get("punct", 0), shares.get("space", 0), precision, seconds, cpu), flush=True)
    print()
    print("right: non-kanji glyph items whose proposed cell is right (given cells count as "
          "right); precision: of the items whose cell got a proposal, the share right; time: "
          "wall clock, cpu: the process's processor time (two threads)")


if __name__ == "__main__":
    main()
