#!/usr/bin/env python3
"""Checks Japanese texts against the words doc/glossary.md does not use.

    python3 scripts/check-glossary.py FILE...

The patterns are the first column of the table under the heading
"## 使わない語" in doc/glossary.md (Python regular expressions in
backquotes), the words to write instead its second column. Every match in a
FILE is reported as FILE:LINE: with both; the status is 1 when there is one,
2 when the glossary has no such table."""
import os
import re
import sys

GLOSSARY = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'doc', 'glossary.md')
HEADING = '## 使わない語'


def rules(path):
    found, table = False, []
    with open(path, encoding='utf-8') as f:
        for line in f:
            if line.startswith('## '):
                found = line.startswith(HEADING)
                continue
            row = re.match(r'^\|\s*`([^`]+)`\s*\|\s*(.*?)\s*\|\s*$', line)
            if found and row:
                table.append((re.compile(row.group(1)), row.group(2)))
    return table


def main(paths):
    table = rules(GLOSSARY)
    if not table:
        print(f'{GLOSSARY}: no table of words not used under "{HEADING}"')
        return 2
    status = 0
    for path in paths:
        with open(path, encoding='utf-8') as f:
            for number, line in enumerate(f, 1):
                for pattern, instead in table:
                    for match in pattern.finditer(line):
                        print(f'{path}:{number}: "{match.group(0)}" is not used in this '
                              f'project\'s Japanese; write {instead} (doc/glossary.md)')
                        status = 1
    return status


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
