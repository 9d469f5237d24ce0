#!/usr/bin/env bash
# Refuses a C++ file of Source, Tests, tools, bench or fuzz that the committed
# .clang-format would change, naming each such file. Usage: check-format.sh [tree]
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cd "$root"
report=$(mktemp)
trap 'rm -f "$report"' EXIT
# Only the files git tracks (build folders and scratch files are not ours to
# judge), many to a clang-format process: its start costs more than a file.
git ls-files -z -- 'Source/*.cpp' 'Source/*.h' 'Tests/*.cpp' 'Tests/*.h' 'tools/*.cpp' 'tools/*.h' \
  'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h' |
  xargs -0 -r -n 100 -P "$(nproc)" clang-format --dry-run --Werror 2>"$report" || true
# Each misplaced spot is reported as "file:line:col: error: ..."; one line per file is enough.
bad=$(grep -oE '^[^:]+:[0-9]+:[0-9]+: error:' "$report" | cut -d: -f1 | sort -u || true)
if [ -n "$bad" ]; then
  sed 's/$/: not as .clang-format has it (run clang-format -i on it)/' <<<"$bad"
  echo "check-format: $(wc -l <<<"$bad") file(s) need clang-format" >&2
  exit 1
fi
if grep -q . "$report"; then  # clang-format itself failed (no config, unreadable file)
  cat "$report" >&2
  exit 1
fi
