#!/bin/sh
# Plays one run twice: in a window (under Xvfb when there is no display), which must exit with 0
# and leave a picture (PNG.window.png), and again headless (fixed frames, so the picture is the
# same every time) into PNG, which the caller then checks. PERSISTENT is emptied before each.
#   window_and_headless_shot.sh NAME PERSISTENT PNG TAVLIN [TAVLIN ARGS...]
name=$1
persistent=$2
png=$3
tavlin=$4
shift 4
rm -rf "$persistent" "$png" "$png.window.png"
run="$tavlin"
if [ -z "$DISPLAY" ] && command -v xvfb-run >/dev/null; then run="xvfb-run -a -s \"-screen 0 1280x720x24\" $tavlin"; fi
eval "$run" '"$@"' --persistent '"$persistent"' --screenshot '"$png.window.png"' ||
    { echo "$name: the window run exited with $?" >&2; exit 1; }
[ -s "$png.window.png" ] || { echo "$name: the window run left no picture" >&2; exit 1; }
rm -rf "$persistent"
"$tavlin" --headless "$@" --persistent "$persistent" --screenshot "$png" ||
    { echo "$name: the headless run exited with $?" >&2; exit 1; }
