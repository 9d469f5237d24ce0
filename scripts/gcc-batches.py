#!/usr/bin/env python3
"""Groups the program's and the tests' sources for check-gcc.sh's syntax pass.

g++ spends most of a syntax-only run on the headers each source includes, so sources of
Source/ of one folder and one compile command are checked together, up to twenty in one
unit (sourceunits.py groups them, keeping apart sources that would clash). A unit that
fails all the same is checked again a source at a time, so an error still names its own
file.

The test sources are checked one at a time: the test build compiles them in units and
precompiles our large headers into them, so only here does a test source that does not
include what it uses show (a g++ build of the tests, without either, would fail on it).

Usage: gcc-batches.py <compile_commands.json> <tree> <out folder>
Writes out/unitN.cpp and out/unitN.sh and prints the scripts' paths, NUL-separated, the
tests' first (they are the most, and the slowest one by one).
"""
import json
import os
import re
import shlex
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sourceunits import units  # noqa: E402

UNIT_SIZE = 20


def alone_script(directory, command, source):
    return f"cd {shlex.quote(directory)} || exit 1\nexec {command} {shlex.quote(source)}\n"


def unit_script(directory, command, unit_source, members):
    alone = " ".join(shlex.quote(p) for p in members)
    return (f"cd {shlex.quote(directory)} || exit 1\n"
            f"{command} {shlex.quote(unit_source)} 2>/dev/null && exit 0\n"
            f"echo \"check-gcc: {os.path.basename(unit_source)} does not build as one unit;"
            f" checking its sources alone\" >&2\n"
            f"status=0\n"
            f"for source in {alone}; do\n"
            f"  {command} \"$source\" || status=1\n"
            f"done\n"
            f"exit $status\n")


def main():
    commands_file, tree, out = sys.argv[1:4]
    tree = os.path.abspath(tree)
    # Each script first goes to its compile command's folder.
    out = os.path.abspath(out)
    program_root = os.path.join(tree, "Source", "")
    tests_root = os.path.join(tree, "Tests", "")
    os.makedirs(out, exist_ok=True)
    groups = {}
    tests = []
    for entry in json.load(open(commands_file)):
        path = entry["file"]
        command = re.sub(r" -o \S+ -c \S+", " -fsyntax-only", entry["command"])
        if path.startswith(tests_root):
            tests.append((entry["directory"], command, path))
        elif path.startswith(program_root):
            groups.setdefault((entry["directory"], os.path.dirname(path), command), []).append(path)
    jobs = [alone_script(directory, command, path) for directory, command, path in sorted(tests)]
    for (directory, _, command), paths in sorted(groups.items()):
        for members in units(paths, UNIT_SIZE):
            unit_source = os.path.join(out, f"unit{len(jobs)}.cpp")
            with open(unit_source, "w") as text:
                text.writelines(f'#include "{p}"\n' for p in members)
            jobs.append(unit_script(directory, command, unit_source, members))
    scripts = []
    for n, job in enumerate(jobs):
        script = os.path.join(out, f"unit{n}.sh")
        with open(script, "w") as text:
            text.write(job)
        scripts.append(script)
    sys.stdout.write("".join(s + "\0" for s in scripts))


if __name__ == "__main__":
    main()
