#!/usr/bin/env python3
"""Share of the significant lines of the scene files that sit in runs of 10 lines shared by
five scenes or more.

A significant line is a line with more than brackets, braces and commas on it, compared with
its indentation stripped. A run is 10 consecutive significant lines of one file; a run that
occurs in at least five files marks its lines as repeated. Prints the share and, with
--max PERCENT, exits 1 when the share is above it. --top N lists the most shared runs.
"""
import argparse
import collections
import pathlib
import re
import sys

RUN = 10
SCENES = 5
TRIVIAL = re.compile(r"^[\s\[\]{},]*$")


def significant(path):
    return [line.strip() for line in path.read_text(encoding="utf-8").splitlines() if not TRIVIAL.match(line)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", nargs="?", default=str(pathlib.Path(__file__).resolve().parent.parent / "content" / "scenes"))
    parser.add_argument("--max", type=float, help="fail (exit 1) when the share in percent is above this")
    parser.add_argument("--top", type=int, default=0, help="list the N runs shared by the most scenes")
    args = parser.parse_args()

    files = sorted(p for p in pathlib.Path(args.folder).glob("*.json") if p.name != "build_list.json")
    if not files:
        print(f"scene-repetition: no scene files in {args.folder}", file=sys.stderr)
        return 2
    lines = {p: significant(p) for p in files}
    owners = collections.defaultdict(set)
    for p, ls in lines.items():
        for i in range(len(ls) - RUN + 1):
            owners[tuple(ls[i:i + RUN])].add(p)
    total = repeated = 0
    for p, ls in lines.items():
        marked = [False] * len(ls)
        for i in range(len(ls) - RUN + 1):
            if len(owners[tuple(ls[i:i + RUN])]) >= SCENES:
                marked[i:i + RUN] = [True] * RUN
        total += len(ls)
        repeated += sum(marked)
    share = 100.0 * repeated / total if total else 0.0
    print(f"{share:.1f}% of {total} significant scene lines ({repeated}) sit in {RUN}-line runs "
          f"shared by {SCENES} scenes or more ({len(files)} scenes)")
    if args.top:
        common = sorted(((len(o), run) for run, o in owners.items() if len(o) >= SCENES), reverse=True)
        for count, run in common[:args.top]:
            print(f"--- {count} scenes\n  " + "\n  ".join(run))
    if args.max is not None and share > args.max:
        print(f"scene-repetition: {share:.1f}% is above {args.max:g}%", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
