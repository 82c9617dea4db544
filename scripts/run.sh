#!/usr/bin/env bash
# Builds the game and runs it on its built-in data. Extra arguments go to tavlin.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target tavlin
exec "$build/tavlin" --data "$root/data" "$@"
