#!/usr/bin/env python3
"""Groups the program's sources for check-gcc.sh's syntax pass.

g++ spends most of a syntax-only run on the headers each source includes, so
sources of one folder and one compile command are checked together, up to twenty in
one unit (sourceunits.py groups them, keeping apart sources that would clash). A unit
that fails all the same is checked again a source at a time, so an error still names
its own file.

Usage: gcc-batches.py <compile_commands.json> <source folder> <out folder>
Writes out/unitN.cpp and out/unitN.sh and prints the scripts' paths, NUL-separated.
"""
import json
import os
import re
import shlex
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sourceunits import units  # noqa: E402

UNIT_SIZE = 20


def main():
    commands_file, source_root, out = sys.argv[1:4]
    source_root = os.path.join(os.path.abspath(source_root), "")
    os.makedirs(out, exist_ok=True)
    groups = {}
    for entry in json.load(open(commands_file)):
        path = entry["file"]
        if not path.startswith(source_root):
            continue
        command = re.sub(r" -o \S+ -c \S+", " -fsyntax-only", entry["command"])
        groups.setdefault((entry["directory"], os.path.dirname(path), command), []).append(path)
    scripts = []
    for (directory, _, command), paths in sorted(groups.items()):
        for members in units(paths, UNIT_SIZE):
            n = len(scripts)
            unit_source = os.path.join(out, f"unit{n}.cpp")
            with open(unit_source, "w") as text:
                text.writelines(f'#include "{p}"\n' for p in members)
            alone = " ".join(shlex.quote(p) for p in members)
            script = os.path.join(out, f"unit{n}.sh")
            with open(script, "w") as text:
                text.write(
                    f"cd {shlex.quote(directory)} || exit 1\n"
                    f"{command} {shlex.quote(unit_source)} 2>/dev/null && exit 0\n"
                    f"echo \"check-gcc: {os.path.basename(unit_source)} does not build as one unit;"
                    f" checking its sources alone\" >&2\n"
                    f"status=0\n"
                    f"for source in {alone}; do\n"
                    f"  {command} \"$source\" || status=1\n"
                    f"done\n"
                    f"exit $status\n")
            scripts.append(script)
    sys.stdout.write("".join(s + "\0" for s in scripts))


if __name__ == "__main__":
    main()
