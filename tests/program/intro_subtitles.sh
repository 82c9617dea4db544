#!/bin/sh
# A new game plays the first stage's intro: the narration, its subtitle blocks in order and the
# end of the subtitles, then the stage loads. With "show_subs" 1 in the settings file the movie
# plays without subtitles.
#   intro_subtitles.sh TAVLIN DATA PERSISTENT
tavlin=$1
data=$2
persistent=$3
fail() {
    echo "intro_subtitles.sh: $1" >&2
    exit 1
}
. "$(dirname "$0")/in_order.sh"
run() {  # run WHAT: a new game's first 150 frames; fails on an exit code other than 0
    out=$(LC_ALL=en_GB.UTF-8 "$tavlin" --headless --data "$data" --persistent "$persistent" --new-game --frames 150 --log-sound 2>&1)
    rc=$?
    [ "$rc" -eq 0 ] || { printf '%s\n' "$out"; fail "$1 exited with $rc"; }
}
rm -rf "$persistent"
run "subtitles on"
in_order "subtitles on" "$out" 'post Play_intro_01 ' '^\[info\] Subtitle 1 shown$' '^\[info\] Subtitle 2 shown$' \
    '^\[info\] Subtitles ended$' 'post Stop_music_cinematic ' '^\[info\] Boy registered as the boy$'
rm -rf "$persistent"
mkdir -p "$persistent"
printf '{"show_subs":{"type":"int","value":1}}\n' > "$persistent/prefs.json"
run "subtitles off"
in_order "subtitles off" "$out" 'post Play_intro_01 ' 'post Stop_music_cinematic ' '^\[info\] Boy registered as the boy$'
printf '%s\n' "$out" | grep -q -E 'Subtitle [0-9]+ shown|Subtitles ended' && fail "subtitles off still showed subtitles"
rm -rf "$persistent"
echo "intro_subtitles.sh: ok"
