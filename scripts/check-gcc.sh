#!/usr/bin/env bash
# Keeps g++ building the program and its tests: every source of Source/ and Tests/ is
# compiled by g++ with the build's own include paths, definitions and warnings, as
# errors. Only the syntax and semantic pass runs (-fsyntax-only): no code is generated,
# and the common standard headers (and the tests' GoogleTest) are parsed once per
# library (the build's precompiled headers). Sources of one folder of Source/ are
# checked up to twenty in one unit, which parses their headers once; a unit that fails
# is checked again a source at a time, so an error names its file. The test sources are
# checked one at a time and without our headers precompiled, so one that does not
# include what it uses fails here as it would in a g++ build (scripts/gcc-batches.py).
# The test sources cost about seven times what the program's do (each parses its headers
# alone), more than the CI run's budget leaves: they are checked when QUILLON_GCC_TESTS=1.
# Usage: [QUILLON_GCC_TESTS=1] check-gcc.sh [tree] [build folder]
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
build=${2:-$root/build/gcc-syntax}
tests=OFF
[ "${QUILLON_GCC_TESTS:-0}" = 1 ] && tests=ON
# Configuring alone writes compile_commands.json with g++'s command for each source.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG= \
  -DQUILLON_WERROR=ON -DQUILLON_PCH=ON -DQUILLON_TESTS=$tests -DQUILLON_PCH_OWN_HEADERS=OFF >/dev/null
# The precompiled headers of the libraries and the test programs, by their own commands: as
# targets, ninja would first build all a test program needs, the program and its data among it.
pchs=$(ninja -C "$build" -t targets all | grep -oE '^[^:]+/cmake_pch\.hxx\.gch' | grep -v '^bench/' | sort -u)
(cd "$build" && ninja -t commands -s $pchs | xargs -d '\n' -r -n1 -P "$(nproc)" sh -c)
rm -rf "$build/syntax-units"
python3 "$root/scripts/gcc-batches.py" "$build/compile_commands.json" "$root" "$build/syntax-units" |
  xargs -0 -r -n1 -P "$(nproc)" sh || {
  echo "check-gcc: g++ does not build every source of Source/ and Tests/ (see above)" >&2
  exit 1
}
