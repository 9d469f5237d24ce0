#!/usr/bin/env python3
"""Groups the program's sources for check-gcc.sh's syntax pass.

g++ spends most of a syntax-only run on the headers each source includes, so
sources of one folder and one compile command are checked together, up to twenty in
one unit. Sources that declare the same name at file scope (a constant or helper
of an anonymous namespace, say) would clash in one unit, so they go to different
ones. A unit that fails all the same is checked again a source at a time, so an
error still names its own file.

Usage: gcc-batches.py <compile_commands.json> <source folder> <out folder>
Writes out/unitN.cpp and out/unitN.sh and prints the scripts' paths, NUL-separated.
"""
import json
import os
import re
import shlex
import sys

UNIT_SIZE = 20
# A declaration at column 0: the name before its first '(', '=', '[', '{' or ';',
# unless it is a member (X::name), and the names of types declared there.
DECLARED = re.compile(r"([A-Za-z_]\w*)\s*(?:\(|=|\[|\{|;)")
TYPE = re.compile(r"^(?:struct|class|enum(?:\s+class)?|union|using)\s+([A-Za-z_]\w*)")
SKIP = ("#", "//", "/*", "*", "}", "namespace", "template", "return", "extern \"C\"")


def file_scope_names(path):
    names = set()
    with open(path, encoding="utf-8", errors="replace") as source:
        for line in source:
            if not line or line[0].isspace() or line.startswith(SKIP):
                continue
            kind = TYPE.match(line)
            if kind:
                names.add(kind.group(1))
                continue
            found = DECLARED.search(line)
            if found and not line[: found.start()].rstrip().endswith("::"):
                names.add(found.group(1))
    return names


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
        units = []  # each: [paths, names]
        for path in sorted(paths):
            names = file_scope_names(path)
            unit = next((u for u in units if len(u[0]) < UNIT_SIZE and not (u[1] & names)), None)
            if unit is None:
                unit = [[], set()]
                units.append(unit)
            unit[0].append(path)
            unit[1] |= names
        for members, _ in units:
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
