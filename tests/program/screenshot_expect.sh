#!/bin/sh
# Draws the game (in a window under Xvfb when there is no display, else off screen) and checks
# colours of the last frame: the run exits with 0 and every check of png_expect.py holds.
#   screenshot_expect.sh TAVLIN DATA PERSISTENT PNG [TAVLIN ARGS...] -- CHECK...
tavlin=$1
data=$2
persistent=$3
png=$4
shift 4
args=""
while [ "$#" -gt 0 ] && [ "$1" != "--" ]; do
    args="$args $1"
    shift
done
[ "$1" = "--" ] || { echo "screenshot_expect.sh: missing -- before the checks" >&2; exit 2; }
shift
rm -rf "$persistent" "$png"
run="$tavlin"
if [ -z "$DISPLAY" ] && command -v xvfb-run >/dev/null; then run="xvfb-run -a $tavlin"; fi
# shellcheck disable=SC2086
$run --data "$data" --persistent "$persistent" --screenshot "$png" $args ||
    { echo "screenshot_expect.sh: the run exited with $?" >&2; exit 1; }
python3 "$(dirname "$0")/png_expect.py" "$png" "$@"
