#!/usr/bin/env bash
# Keeps g++ building the program: every source of Source/ is compiled by g++ with
# the build's own include paths, definitions and warnings, as errors. Only the
# syntax and semantic pass runs (-fsyntax-only): no code is generated, and the
# common standard headers are parsed once per library (the build's precompiled
# headers). Sources of one folder are checked up to twenty in one unit, which parses
# their headers once (scripts/gcc-batches.py); a unit that fails is checked again
# a source at a time, so an error names its file. Usage: check-gcc.sh [tree] [build folder]
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
build=${2:-$root/build/gcc-syntax}
# Configuring alone writes compile_commands.json with g++'s command for each source.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG= \
  -DQUILLON_WERROR=ON -DQUILLON_PCH=ON >/dev/null
ninja -C "$build" $(ninja -C "$build" -t targets all | grep -oE '^[^:]+/cmake_pch\.hxx\.gch' | sort -u) >/dev/null
rm -rf "$build/syntax-units"
python3 "$root/scripts/gcc-batches.py" "$build/compile_commands.json" "$root/Source" "$build/syntax-units" |
  xargs -0 -r -n1 -P "$(nproc)" sh || {
  echo "check-gcc: g++ does not build every source of Source/ (see above)" >&2
  exit 1
}
