#!/usr/bin/env python3
"""Prints the done-screen script for every row of CONTENT/levels.json: the lines of
CONTENT/scripts/done-screen.txt up to "# each level" once, then the block after it for each
row, with {level}, {nn} (two digits), {friend}, {done} and {first} taken from the row; a line
starting {next} is kept (without the mark) only for a row with a level after it.

    python3 tools/done-screens.py content > out/done-screens.txt
"""
import json
import os
import sys

MARK = '# each level\n'


def main(content):
    rows = json.load(open(os.path.join(content, 'levels.json')))['levels']
    template = open(os.path.join(content, 'scripts', 'done-screen.txt')).read()
    if MARK not in template:
        sys.exit('done-screen.txt has no line "# each level"')
    once, block = template.split(MARK, 1)
    out = [once]
    for i, row in enumerate(rows):
        fields = dict(level=row['level'], nn='%02d' % row['level'], friend=row['friend'], done=row['done'],
                      first=row['screens'][0])
        for line in block.splitlines(keepends=True):
            if line.startswith('{next}'):
                if i + 1 == len(rows):
                    continue
                line = line[len('{next}'):]
            out.append(line.format(**fields))
    sys.stdout.write(''.join(out))


if __name__ == '__main__':
    if len(sys.argv) != 2:
        sys.exit('usage: done-screens.py CONTENT_DIR')
    main(sys.argv[1])
