#!/usr/bin/env python3
"""Checks the include direction of the engine layer.

Usage: check-includes.py PLATFORM_DIR

PLATFORM_DIR holds a LAYERS file (folder names, bottom layer first) and one folder per layer.
A file may include "platform/<folder>/..." only for its own folder or a folder listed before
it; only the sdl folder may include SDL headers, only the web folder emscripten's. Prints each violation as FILE:LINE: what and
exits 1 when there is any.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root = pathlib.Path(sys.argv[1])
    layers = [line.strip() for line in (root / "LAYERS").read_text().splitlines()
              if line.strip() and not line.startswith("#")]
    rank = {name: i for i, name in enumerate(layers)}
    problems = []
    checked = 0
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        folder = path.relative_to(root).parts[0]
        if folder not in rank:
            problems.append(f"{path}:1: folder '{folder}' is not in LAYERS")
            continue
        checked += 1
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            target = m.group(2)
            if target.startswith("SDL") and folder != "sdl":
                problems.append(f"{path}:{number}: includes <{target}>; only sdl/ may include SDL")
            if target.startswith("emscripten") and folder != "web":
                problems.append(f"{path}:{number}: includes <{target}>; only web/ may include emscripten")
            parts = target.split("/")
            if len(parts) >= 3 and parts[0] == "platform":
                other = parts[1]
                if other not in rank:
                    problems.append(f"{path}:{number}: includes {target}, from a folder not in LAYERS")
                elif rank[other] > rank[folder]:
                    problems.append(f"{path}:{number}: includes {target}; {folder}/ may not include "
                                    f"{other}/, a layer above it")
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include(s) against the layer order in {root / 'LAYERS'}")
        return 1
    print(f"include direction holds in {checked} files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
