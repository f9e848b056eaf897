#!/usr/bin/env python3
"""Lays out the text lines of the Japanese manual pages (doc/ja/*.1) so that
they read well in man -L ja and mandoc -Tlint has nothing to say:

    python3 scripts/fold-ja-man.py doc/ja/*.1
    python3 scripts/fold-ja-man.py --check doc/ja/*.1   (changes nothing;
        status 1 and the pages named when one is not laid out so)

- One sentence a line: a text line is cut after each 。 with more text
  after it.
- A line that holds a blank is folded at blanks to at most 80 bytes,
  counting each non-ASCII character as the 8 bytes of its escape \\[uXXXX]
  (the way mandoc measures it). A line break reads as a blank, so folding at
  a blank changes nothing in the output; lines without a blank stay whole.
- A line that ends a sentence (。) runs on into the next text of the same
  paragraph without a blank, as Japanese is written: it ends with \\c.

Macro lines, comments, .TP tags and no-fill blocks (.EX/.EE, .nf/.fi) are
left as they are. Running it again changes nothing."""
import sys

LIMIT = 80
FONT_MACROS = ('.B ', '.I ', '.BR ', '.IR ', '.BI ', '.IB ', '.RB ', '.RI ')


def cost(text):
    return sum(1 if ord(c) < 0x80 else 8 for c in text)


def is_text(line):
    return bool(line) and not line.startswith(('.', "'"))


def text_lines(lines):
    """Yields (index, line) for the text lines outside no-fill blocks."""
    nofill = False
    for i, line in enumerate(lines):
        if line.startswith(('.EX', '.nf')):
            nofill = True
        elif line.startswith(('.EE', '.fi')):
            nofill = False
        elif not nofill and is_text(line):
            yield i, line


def fold(line):
    if ' ' not in line or cost(line) <= LIMIT:
        return [line]
    words = line.split(' ')
    out, current = [], words[0]
    for word in words[1:]:
        # A blank in a row, or a word that would start a line as a request,
        # stays on the current line.
        if cost(current + ' ' + word) <= LIMIT or not word or word[0] in ".'":
            current += ' ' + word
        else:
            out.append(current)
            current = word
    out.append(current)
    return out


def lay_out(lines):
    texts = dict(text_lines(lines))
    out = []
    for i, line in enumerate(lines):
        if i not in texts:
            out.append(line)
            continue
        if line.endswith('。\\c'):
            line = line[:-2]
        sentences = line.split('。')
        pieces = [s + '。' for s in sentences[:-1]]
        if sentences[-1]:
            pieces.append(sentences[-1])
        for piece in pieces:
            out.extend(fold(piece.lstrip(' ')))
    tags = {i + 1 for i, line in enumerate(out) if line.startswith(('.TP', '.TQ'))}
    for i, line in list(text_lines(out)):
        if not line.endswith('。') or i in tags or i + 1 >= len(out):
            continue
        following = out[i + 1]
        if is_text(following) or following.startswith(FONT_MACROS):
            out[i] = line + '\\c'
    return out


def main(args):
    check = args[:1] == ['--check']
    status = 0
    for path in args[1:] if check else args:
        with open(path, encoding='utf-8') as f:
            text = f.read()
        laid_out = '\n'.join(lay_out(text.split('\n')))
        if laid_out == text:
            continue
        if check:
            print(f'{path}: not laid out as the Japanese pages are; '
                  f'run python3 scripts/fold-ja-man.py {path}')
            status = 1
        else:
            with open(path, 'w', encoding='utf-8') as f:
                f.write(laid_out)
    return status


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
