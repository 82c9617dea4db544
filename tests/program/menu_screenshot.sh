#!/bin/sh
# Draws a menu in a window (under Xvfb when there is no display) and checks the picture: the
# run exits with 0 and the frame holds the screen's colours, not one flat colour.
#   menu_screenshot.sh TAVLIN DATA PERSISTENT PNG FRAMES [INPUT]
tavlin=$1
data=$2
persistent=$3
png=$4
frames=$5
input=$6
rm -rf "$persistent" "$png"
set -- "$tavlin" --frames "$frames" --data "$data" --persistent "$persistent" --screenshot "$png"
[ -n "$input" ] && set -- "$@" --input "$input"
if [ -z "$DISPLAY" ] && command -v xvfb-run >/dev/null; then set -- xvfb-run -a "$@"; fi
"$@" || { echo "menu_screenshot.sh: the run exited with $?" >&2; exit 1; }
python3 "$(dirname "$0")/png_expect.py" "$png" "colours>=3"
