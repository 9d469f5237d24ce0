#!/usr/bin/env bash
# Builds the program (release) and runs it from its build folder, which is a runnable install.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$root/build/release"
exec "$root/build/release/Bin/quillon" "$@"
