#!/usr/bin/env bash
# Writes the baseline checkpoint saves of every built-in stage (each scene of data/build.json
# named stage_*) into data/StreamingAssets/SAVES/, from a fresh build of tavlin. Progress and
# settings go to a folder of their own, removed afterwards. BUILD_DIR moves the build folder;
# DATA_DIR writes into another data folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
data=${DATA_DIR:-$root/data}
cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target tavlin
persistent=$(mktemp -d)
trap 'rm -rf "$persistent"' EXIT
index=0
for scene in $(grep -o '"scenes/[^"]*"' "$data/build.json" | tr -d '"'); do
    case $(basename "$scene") in
    stage_*) "$build/tavlin" --headless --data "$data" --persistent "$persistent" --scene "$index" --save-baseline ;;
    esac
    index=$((index + 1))
done
