#!/usr/bin/env python3
"""Groups sources of one folder into units compiled as one file.

A compiler spends much of each source's time on the headers it includes, so sources of
one folder are compiled together, a few to a unit: g++'s syntax pass (gcc-batches.py)
and the test command's unity build (QUILLON_UNITY) both group them here. Sources that
declare the same name at file scope (a constant or helper of an anonymous namespace, a
test fixture, a macro) would clash in one unit, so they go to different ones.

Usage, for CMake: sourceunits.py <list file> <unit size> <out.cmake>
The list file holds a target's sources, one a line; out.cmake gives each source of a
unit of two or more its UNITY_GROUP (sources alone in their unit keep none).
"""
import os
import re
import sys

# A declaration at column 0: the name before its first '(', '=', '[', '{' or ';',
# unless it is a member (X::name), and the names of types and macros declared there.
DECLARED = re.compile(r"([A-Za-z_]\w*)\s*(?:\(|=|\[|\{|;)")
TYPE = re.compile(r"^(?:struct|class|enum(?:\s+class)?|union|using)\s+([A-Za-z_]\w*)")
MACRO = re.compile(r"^#\s*define\s+([A-Za-z_]\w*)")
SKIP = ("#", "//", "/*", "*", "}", "namespace", "template", "return", "extern \"C\"")
# Test macros (TEST, TEST_F, ...) stand at column 0 in every test file; the names they
# make are unique across a program already, or it would not link.
NOT_NAMES = re.compile(
    r"^(?:TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P|INSTANTIATE_\w+|REGISTER_\w+|BENCHMARK\w*|static_assert)$")


INCLUDE = re.compile(r'^#\s*include\s+"([^"]+)"')
FORWARD = re.compile(r"^(?:struct|class)\s+[A-Za-z_]\w*\s*;")
NAMESPACE_OPEN = re.compile(r"^namespace\s*([A-Za-z_][\w:]*)?\s*\{")
NAMESPACE_CLOSE = re.compile(r"^\}\s*//\s*namespace")


_declared = {}


def declared_names(path):
    """The names a file declares at column 0, each with its kind, and the files it includes by
    quoted name. Kinds: "header" (a header's global names), "local" (a source's anonymous
    namespace, static, type or macro names: its own) and "external" (a source's other names,
    which may define what a header declares)."""
    if path in _declared:
        return _declared[path]
    names = {}
    included = []
    header = not path.endswith(".cpp")
    namespaces = []
    with open(path, encoding="utf-8", errors="replace") as source:
        for line in source:
            opened = NAMESPACE_OPEN.match(line)
            if opened:
                namespaces.append(opened.group(1) or "")
                continue
            if NAMESPACE_CLOSE.match(line) and namespaces:
                namespaces.pop()
                continue
            macro = MACRO.match(line)
            if macro:
                names[macro.group(1)] = "header" if header else "local"
                continue
            include = INCLUDE.match(line)
            if include:
                included.append(include.group(1))
                continue
            if not line or line[0].isspace() or line.startswith(SKIP) or FORWARD.match(line):
                continue
            # A header's names inside a named namespace are the program's own declarations,
            # which the source defining them is meant to share.
            if header and any(namespaces):
                continue
            kind = TYPE.match(line)
            name = kind.group(1) if kind else None
            if not name:
                found = DECLARED.search(line)
                if not found or line[: found.start()].rstrip().endswith("::") or NOT_NAMES.match(found.group(1)):
                    continue
                name = found.group(1)
            if header:
                names.setdefault(name, "header")
            elif kind or line.startswith("static ") or (namespaces and namespaces[-1] == ""):
                names[name] = "local"
            else:
                names.setdefault(name, "external")
    _declared[path] = (names, included)
    return _declared[path]


def resolve(name, folder):
    """A quoted include found from the including file's folder or one above it (the include
    roots of this tree all lie above their sources)."""
    while True:
        candidate = os.path.normpath(os.path.join(folder, name))
        if os.path.isfile(candidate):
            return candidate
        parent = os.path.dirname(folder)
        if parent == folder:
            return None
        folder = parent


def file_scope_names(path):
    """Name -> (the file that declares it, its kind), for a source and every header of this
    tree it includes: a fixture header's names are seen by the other sources of a unit too."""
    found = {}
    pending = [path]
    seen = {path}
    while pending:
        current = pending.pop()
        names, included = declared_names(current)
        for name, kind in names.items():
            found.setdefault(name, (current, kind))
        for header in included:
            header_path = resolve(header, os.path.dirname(current))
            if header_path and header_path not in seen:
                seen.add(header_path)
                pending.append(header_path)
    return found


def clash(one, other):
    """Whether two declarations of one name break a unit that holds both."""
    if one[0] == other[0]:
        return False
    kinds = {one[1], other[1]}
    if "local" in kinds:
        return True  # a source's own name beside anyone else's
    return kinds == {"external"}  # two sources defining one name; a header's is shared


def units(paths, size):
    """Splits sources (of one folder and one command) into units of at most size."""
    made = []  # each: [paths, name -> [declarations]]
    for path in sorted(paths):
        names = file_scope_names(path)

        def fits(unit):
            return len(unit[0]) < size and not any(
                clash(mine, theirs) for name, mine in names.items() for theirs in unit[1].get(name, ()))

        unit = next((u for u in made if fits(u)), None)
        if unit is None:
            unit = [[], {}]
            made.append(unit)
        unit[0].append(path)
        for name, declaration in names.items():
            unit[1].setdefault(name, []).append(declaration)
    return [members for members, _ in made]


def cmake_groups(list_file, size, out):
    by_folder = {}
    with open(list_file) as listed:
        for line in listed:
            path = line.strip()
            if path.endswith(".cpp"):
                by_folder.setdefault(os.path.dirname(path), []).append(path)
    lines = []
    n = 0
    for folder in sorted(by_folder):
        for members in units(by_folder[folder], size):
            if len(members) < 2:
                continue
            quoted = " ".join(f'"{p}"' for p in members)
            lines.append(f"set_source_files_properties({quoted} TARGET_DIRECTORY ${{unity_target}}"
                         f" PROPERTIES UNITY_GROUP unit{n})\n")
            n += 1
    tmp = out + ".tmp"
    with open(tmp, "w") as text:
        text.writelines(lines)
    os.replace(tmp, out)


if __name__ == "__main__":
    cmake_groups(sys.argv[1], int(sys.argv[2]), sys.argv[3])
