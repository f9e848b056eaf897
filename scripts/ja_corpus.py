"""Japanese text made game-like: the one conversion that the language model
(scripts/gen-model.py) and the proposal's benchmark (scripts/bench-propose.py)
share, so that the benchmark's held-out text is converted exactly as the
model's training text is.

From the roff sources of Debian's Japanese manual pages:
  1. the running text of each page (requests dropped, font escapes removed),
     split into sentences at 。;
  2. each sentence read by MeCab with the IPA dictionary: a word in kanji
     becomes its reading in hiragana, as game text writes most words, unless
     all its kanji are among GAME_KANJI (the few kanji a game's font holds);
     katakana words stay katakana; a word in Latin letters becomes a
     katakana name made from its letters (games write names in katakana);
  3. dialogue made of it by a fixed, hand-written typography prior: some
     sentences said by a named speaker in 「」, ends in ！？… and ー,
     interjections, ・・・, full-width spaces between phrases;
  4. messages of one or two sentences cut into lines of at most 16 glyphs,
     at word boundaries where possible.
Everything is decided by hashes of the text itself (no clock, no random
state), so the same sources give the same text on every run.

A message is a list of lines; a line is a string of characters that all
belong to ALPHABET (plus kanji of GAME_KANJI).
"""

import gzip
import hashlib
import os
import re
import subprocess

LINE_GLYPHS = 16

# The kanji the converted text keeps (a game's font holds a few dozen).
GAME_KANJI = set(
    "人日月火水木金土山川田大小中上下年時分今何前後名家村町手目口気本力"
    "男女子王国花雨天空海生見行来出入話思言先方自私事")

HIRAGANA = [chr(c) for c in range(0x3041, 0x3094)]
KATAKANA = [chr(c) for c in range(0x30A1, 0x30F7)]
PUNCTUATION = ["、", "。", "「", "」", "『", "』", "！", "？", "…", "・", "\u3000"]
DIGITS = [chr(c) for c in range(0xFF10, 0xFF1A)]
LATIN = set(chr(c) for c in range(0xFF21, 0xFF3B)) | set(chr(c) for c in range(0xFF41, 0xFF5B))
LETTERS = set(HIRAGANA) | set(KATAKANA) | {"ー"} | set(PUNCTUATION) | set(DIGITS)


def is_kanji(ch):
    return 0x4E00 <= ord(ch) <= 0x9FFF or 0x3400 <= ord(ch) <= 0x4DBF


def to_hiragana(text):
    return "".join(chr(ord(c) - 0x60) if 0x30A1 <= ord(c) <= 0x30F6 else c for c in text)


class Chooser:
    """Choices made from a hash of a key text: the same key, the same choices."""

    def __init__(self, key):
        self.state = hashlib.sha256(key.encode("utf-8")).digest()
        self.at = 0

    def below(self, n):
        if self.at + 4 > len(self.state):
            self.state = hashlib.sha256(self.state).digest()
            self.at = 0
        value = int.from_bytes(self.state[self.at:self.at + 4], "big")
        self.at += 4
        return value % n

    def chance(self, per_cent):
        return self.below(100) < per_cent

    def pick(self, items):
        return items[self.below(len(items))]


# ---- roff to sentences ----

TEXT_MACROS = {"B", "I", "BR", "RB", "IR", "RI", "BI", "IB", "SM", "SB", "SH", "SS"}


def roff_lines(path):
    with gzip.open(path, "rb") as f:
        raw = f.read()
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError:
        text = raw.decode("euc_jp", errors="replace")
    for line in text.split("\n"):
        if line.startswith(".") or line.startswith("'"):
            parts = line[1:].split(None, 1)
            if not parts or parts[0] not in TEXT_MACROS or len(parts) < 2:
                if parts and parts[0] in ("PP", "P", "LP", "SH", "SS", "TP", "IP", "HP"):
                    yield ""
                continue
            line = parts[1].replace('"', " ")
        line = re.sub(r"\\f(\(..|\[[^\]]*\]|.)", "", line)
        line = re.sub(r"\\\*?\(..|\\\[[^\]]*\]", "", line)
        line = re.sub(r"\\[&/,:%|^]", "", line)
        line = re.sub(r"\\[-e]", "-", line)
        line = line.replace("\\ ", " ")
        yield line.strip()


def page_sentences(path):
    """The sentences of one manual page's running text."""
    paragraph = []
    out = []

    def flush():
        text = "".join(paragraph)
        paragraph.clear()
        for part in text.split("。"):
            part = part.strip()
            if len(part) >= 6:
                out.append(part + "。")

    for line in roff_lines(path):
        if not line:
            flush()
            continue
        if not any(0x3040 <= ord(c) <= 0x30FF or is_kanji(c) for c in line):
            flush()
            continue
        paragraph.append(line)
    flush()
    return out


def page_paths(sections):
    paths = []
    for section in sections:
        folder = "/usr/share/man/ja/man%s" % section
        for name in sorted(os.listdir(folder)):
            if name.endswith(".gz"):
                paths.append(os.path.join(folder, name))
    return paths


# ---- words to game-like kana ----

NAME_SYLLABLES = ("ア イ ウ エ オ カ キ ク ケ コ サ シ ス セ ソ タ チ ツ テ ト ナ ニ ヌ ネ ノ "
                  "ハ ヒ フ ヘ ホ マ ミ ム メ モ ヤ ユ ヨ ラ リ ル レ ロ ワ ン ガ ギ グ ゲ ゴ "
                  "ザ ジ ズ ゼ ゾ ダ デ ド バ ビ ブ ベ ボ パ ピ プ ペ ポ キャ キュ キョ シャ "
                  "シュ ショ チャ チュ チョ リャ リュ リョ ティ ディ ファ フィ フェ フォ ヴァ "
                  "ッ ー").split()


def katakana_name(word):
    """A name-like katakana word for a word in Latin letters."""
    choose = Chooser("name:" + word.lower())
    syllables = [choose.pick(NAME_SYLLABLES[:-2])]
    for _ in range(1 + choose.below(3)):
        syllables.append(choose.pick(NAME_SYLLABLES))
    name = "".join(syllables)
    name = re.sub("ッ+$", "", name).replace("ーー", "ー").replace("ッッ", "ッ").replace("ッー", "ー")
    return name


def normalise(text):
    text = re.sub(r"（[^）]*）|\([^)]*\)|<[^>]*>|\[[^\]]*\]", "", text)
    text = text.replace("､", "、").replace("｡", "。").replace(",", "、").replace("，", "、")
    text = text.replace("!", "！").replace("?", "？").replace("...", "…")
    out = []
    for c in text:
        if "0" <= c <= "9":
            out.append(chr(ord(c) - 0x30 + 0xFF10))
        else:
            out.append(c)
    return "".join(out)


def mecab_tokens(sentences):
    """MeCab's words of each sentence: lists of (surface, reading)."""
    joined = "\n".join(s.replace("\n", " ") for s in sentences) + "\n"
    result = subprocess.run(["mecab"], input=joined.encode("utf-8"), stdout=subprocess.PIPE,
                            check=True)
    all_tokens = []
    tokens = []
    for line in result.stdout.decode("utf-8").split("\n"):
        if line == "EOS":
            all_tokens.append(tokens)
            tokens = []
            continue
        if not line:
            continue
        surface, _, features = line.partition("\t")
        fields = features.split(",")
        reading = fields[7] if len(fields) > 7 and fields[7] != "*" else None
        tokens.append((surface, reading))
    return all_tokens


def game_word(surface, reading):
    """The word as game text writes it, or None when it has no such form."""
    if re.fullmatch(r"[A-Za-z][A-Za-z_\-]*", surface):
        return katakana_name(surface)
    if any(is_kanji(c) for c in surface):
        if all(c in GAME_KANJI or not is_kanji(c) for c in surface) and len(surface) <= 2:
            return surface
        if reading is None:
            return None
        return to_hiragana(reading)
    word = "".join(c for c in surface if c in LETTERS or c in GAME_KANJI)
    if surface.strip() and not word:
        # Symbols, spaces and other signs that game text does not write.
        return "" if re.fullmatch(r"[\s\-_/:;*=+|~'`\"#$%&@\\.\u2010-\u2015\uff0d]+", surface) else None
    return word


# ---- the typography prior: dialogue made from sentences ----

INTERJECTIONS = ["ああ、", "えっ！\u3000", "うーん・・・", "おい！\u3000", "ねえ、", "ふーん。", "よし！\u3000",
                 "ええと、", "あれ？\u3000", "そうか・・・", "へえー！\u3000", "まあ、", "ほら、", "なあ、"]
ENDS_QUOTED = ["。", "！", "？", "…", "！！", "・・・", "よ！", "ね。", "か？", "ねー！", "よー。", "のか？"]
ENDS_PLAIN = ["。", "。", "。", "！", "…", "・・・"]


def speakers(key):
    choose = Chooser("speakers:" + key)
    return [katakana_name("%s-%d" % (key, i)) for i in range(8 + choose.below(5))]


def dialogue(words, choose, names):
    """One sentence's words (its final 。 dropped) as a message's units:
    strings that a line keeps together."""
    units = list(words)
    quoted = choose.chance(55)
    if choose.chance(25):
        units = [choose.pick(INTERJECTIONS)] + units
    units = [("\u3000" if u == "、" and choose.chance(15) else u) for u in units]
    end = choose.pick(ENDS_QUOTED if quoted else ENDS_PLAIN)
    units.append(end)
    if quoted:
        units = ["「"] + units + ["」"]
        if choose.chance(45):
            return [choose.pick(names)], units
    return None, units


def lines_of(units):
    """Units cut into lines of at most LINE_GLYPHS glyphs."""
    lines = []
    line = ""
    for unit in units:
        while len(unit) > LINE_GLYPHS:
            if line:
                lines.append(line)
                line = ""
            lines.append(unit[:LINE_GLYPHS])
            unit = unit[LINE_GLYPHS:]
        if len(line) + len(unit) > LINE_GLYPHS and line:
            lines.append(line)
            line = ""
        line += unit
    if line:
        lines.append(line)
    return lines


def messages(sections, key):
    """The game-like messages made from the manual pages of `sections`."""
    names = speakers(key)
    out = []
    for path in page_paths(sections):
        sentences = [normalise(s) for s in page_sentences(path)]
        if not sentences:
            continue
        page = os.path.basename(path)
        pending = []
        for sentence, tokens in zip(sentences, mecab_tokens(sentences)):
            words = []
            for surface, reading in tokens:
                word = game_word(surface, reading)
                if word is None:
                    words = None
                    break
                if word:
                    words.append(word)
            if not words or len(words) < 3:
                continue
            if words[-1] == "。":
                words.pop()
            choose = Chooser(page + ":" + sentence)
            name, units = dialogue(words, choose, names)
            text = "".join(units)
            if any(not (c in LETTERS or c in GAME_KANJI) for c in text):
                continue
            message = ([name[0]] if name else []) + lines_of(units)
            pending.append(message)
            if len(pending) == 2 or not choose.chance(40):
                out.append([line for m in pending for line in m])
                pending = []
        if pending:
            out.append([line for m in pending for line in m])
    return out
