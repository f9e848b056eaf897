#!/usr/bin/env python3
"""Writes data/ja-model.bin: the model of Japanese game text that
`zireltbl propose` reads the image's text with.

    python3 scripts/gen-model.py data/ja-model.bin

Needs the Debian packages manpages-ja, mecab and mecab-ipadic-utf8:
    apt-get install --no-install-recommends manpages-ja mecab mecab-ipadic-utf8

Sources (see data/README.md for their licences):
  - manpages-ja: the Japanese manual pages of sections 1, 4, 5, 6, 7 and 8
    (running text; sections 2 and 3, in manpages-ja-dev, are the benchmark's
    held-out text and never read here);
  - mecab with mecab-ipadic-utf8: the readings that turn kanji words into
    kana, as game text writes them;
  - the hand-written typography prior of scripts/ja_corpus.py.
The text is made game-like by scripts/ja_corpus.py; only its letter counts
go into the model, none of its text.

The model: letter trigrams over SYMBOLS (kana, ー, punctuation, digits, the
classes kanji, Latin and other, and the line and message boundaries),
interpolated with absolute discounting down to bigrams and letters. Costs
are -log2 of the probabilities in 1/COST_SCALE bits, rounded to integers, so
that every program that reads the model scores the same on every platform.
The file is the same on every run: all counts are sorted, nothing depends on
the time or the machine.

Format (integers little-endian):
  "ZRLM" u16 version u16 symbols N u32 trigrams T u32 cost scale
  u32 length L, L bytes of UTF-8: the sources and licences
  N x (u32 symbol: code point, or 1 message boundary, 2 line break,
       3 kanji, 4 Latin letter, 5 other; u16 emission cost)
  N u16 letter costs
  N*N u16 bigram costs [b][c]
  N*N u16 back-off costs [a][b]
  T x (u8 a, u8 b, u8 c, u16 cost), sorted
  u64 FNV-1a of every byte before it
"""

import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ja_corpus  # noqa: E402

VERSION = 1
COST_SCALE = 32
DISCOUNT = 0.75
MAX_COST = 65535
MODEL_SECTIONS = ["1", "4", "5", "6", "7", "8"]

MSG, NL, KANJI, LATIN, OTHER = 1, 2, 3, 4, 5
SPECIALS = [MSG, NL, KANJI, LATIN, OTHER]
SYMBOLS = (SPECIALS + [ord(c) for c in ja_corpus.HIRAGANA] + [ord(c) for c in ja_corpus.KATAKANA] +
           [0x30FC] + [ord(c) for c in ja_corpus.PUNCTUATION] + [ord(c) for c in ja_corpus.DIGITS])
INDEX = {s: i for i, s in enumerate(SYMBOLS)}

# What a code of a class costs beyond its class: one of the class's members,
# taken as equally likely (a game's font holds some 60 kanji).
CLASS_MEMBERS = {KANJI: 64, LATIN: 26, OTHER: 32}

SOURCES = """\
Model of Japanese game text for n64zirelcnv's zireltbl propose.
Letter trigram counts of text made game-like by scripts/ja_corpus.py from:
- Debian package manpages-ja (Japanese manual pages, JM Project,
  https://linuxjm.osdn.jp/), sections 1, 4, 5, 6, 7, 8: each page under the
  licence of its original manual page (DFSG-free; see
  /usr/share/doc/manpages-ja/copyright and each page's roff comments).
- Debian packages mecab (Taku Kudo, NTT; BSD-3-clause or GPL-2+ or
  LGPL-2.1+) and mecab-ipadic-utf8 (NAIST; BSD-3-clause with the ICOT
  terms): kanji words turned into their readings.
- A hand-written typography prior (scripts/ja_corpus.py), this project's.
No text of any game is in it; the file holds counts, not text.
"""


def symbol_of(ch):
    if ch in ja_corpus.GAME_KANJI or ja_corpus.is_kanji(ch):
        return INDEX[KANJI]
    if ch in ja_corpus.LATIN:
        return INDEX[LATIN]
    return INDEX.get(ord(ch), INDEX[OTHER])


def symbol_stream(messages):
    """The messages as the item walk gives them: a control item between
    messages, a break item after every line but a message's last."""
    out = [INDEX[MSG]]
    for message in messages:
        for i, line in enumerate(message):
            if i > 0:
                out.append(INDEX[NL])
            out.extend(symbol_of(c) for c in line)
        out.append(INDEX[MSG])
    return out


def cost(p):
    return min(MAX_COST, int(round(-math.log2(p) * COST_SCALE)))


def build(stream):
    n = len(SYMBOLS)
    uni = [0] * n
    bi = {}
    tri = {}
    for i, s in enumerate(stream):
        uni[s] += 1
        if i >= 1:
            key = (stream[i - 1], s)
            bi[key] = bi.get(key, 0) + 1
        if i >= 2:
            key = (stream[i - 2], stream[i - 1], s)
            tri[key] = tri.get(key, 0) + 1
    total = sum(uni)
    p1 = [(uni[c] + 1) / (total + n) for c in range(n)]

    bi_total = [0] * n
    bi_types = [0] * n
    for (b, _), k in bi.items():
        bi_total[b] += k
        bi_types[b] += 1
    p2 = [[0.0] * n for _ in range(n)]
    for b in range(n):
        for c in range(n):
            if bi_total[b] == 0:
                p2[b][c] = p1[c]
                continue
            k = bi.get((b, c), 0)
            p2[b][c] = (max(k - DISCOUNT, 0) + DISCOUNT * bi_types[b] * p1[c]) / bi_total[b]

    ctx_total = {}
    ctx_types = {}
    for (a, b, _), k in tri.items():
        ctx_total[(a, b)] = ctx_total.get((a, b), 0) + k
        ctx_types[(a, b)] = ctx_types.get((a, b), 0) + 1
    backoff = [[0] * n for _ in range(n)]
    for (a, b), t in ctx_total.items():
        backoff[a][b] = cost(DISCOUNT * ctx_types[(a, b)] / t)
    trigrams = []
    for (a, b, c), k in sorted(tri.items()):
        if k < 2:
            continue
        t = ctx_total[(a, b)]
        p = (k - DISCOUNT + DISCOUNT * ctx_types[(a, b)] * p2[b][c]) / t
        trigrams.append((a, b, c, cost(p)))
    return ([cost(p) for p in p1], [[cost(p2[b][c]) for c in range(n)] for b in range(n)],
            backoff, trigrams)


def fnv1a64(data):
    h = 0xCBF29CE484222325
    for byte in data:
        h ^= byte
        h = (h * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return h


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: gen-model.py OUT.bin")
    messages = ja_corpus.messages(MODEL_SECTIONS, "model")
    stream = symbol_stream(messages)
    uni, bi, backoff, trigrams = build(stream)
    n = len(SYMBOLS)
    sources = SOURCES.encode("utf-8")
    out = bytearray()
    out += b"ZRLM" + struct.pack("<HHII", VERSION, n, len(trigrams), COST_SCALE)
    out += struct.pack("<I", len(sources)) + sources
    for s in SYMBOLS:
        members = CLASS_MEMBERS.get(s)
        out += struct.pack("<IH", s, cost(1 / members) if members else 0)
    out += struct.pack("<%dH" % n, *uni)
    for b in range(n):
        out += struct.pack("<%dH" % n, *bi[b])
    for a in range(n):
        out += struct.pack("<%dH" % n, *backoff[a])
    for a, b, c, k in trigrams:
        out += struct.pack("<BBBH", a, b, c, k)
    out += struct.pack("<Q", fnv1a64(bytes(out)))
    with open(sys.argv[1], "wb") as f:
        f.write(out)
    sys.stderr.write("%s: %d bytes, %d letters of text, %d trigrams\n" %
                     (sys.argv[1], len(out), len(stream), len(trigrams)))


if __name__ == "__main__":
    main()
