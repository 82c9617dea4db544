#!/bin/sh
# The options screen from the title: music down and the language one step left (Hebrew), kept
# with yes: the parameter lines, the language line and the main screen in order, both stored,
# and a second run starts in Hebrew. Effects down, then no: the value and its parameter come
# back. A first run takes the system language when the game has it (Polish), else English.
#   options_settings.sh TAVLIN DATA PERSISTENT INPUT_DIR
tavlin=$1
data=$2
persistent=$3
inputs=$4
fail() {
    echo "options_settings.sh: $1" >&2
    exit 1
}
. "$(dirname "$0")/in_order.sh"
unset LC_ALL LC_MESSAGES
run() {  # run WHAT LANG ARGS...: the output of a run; fails on an exit code other than 0
    what=$1
    lang=$2
    shift 2
    out=$(LANG=$lang "$tavlin" --headless --data "$data" --persistent "$persistent" "$@" 2>&1)
    rc=$?
    [ "$rc" -eq 0 ] || { printf '%s\n' "$out"; fail "$what exited with $rc"; }
}
stored() {  # stored KEY: the value the settings file holds for it
    python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))[sys.argv[2]]["value"])' "$persistent/prefs.json" "$1" 2>/dev/null
}

rm -rf "$persistent"
run "music and Hebrew" en_GB.UTF-8 --frames 200 --log-sound --input "$inputs/options_music_hebrew.jsonl"
in_order "music and Hebrew" "$out" '^\[info\] Setting locale name to English$' \
    'rtpc menu_volume_music=1 ' 'rtpc menu_volume_music=0.25 ' 'rtpc menu_volume_movies=1 ' \
    '^\[info\] Setting locale name to Hebrew$' '^\[info\] Options screen left for the main screen$'
[ "$(stored menu_volume_music)" = 0.25 ] || fail "the music volume is not stored: $(stored menu_volume_music)"
[ "$(stored localeName)" = 17 ] || fail "Hebrew is not stored: $(stored localeName)"
run "second run" en_GB.UTF-8 --frames 5
first=$(printf '%s\n' "$out" | grep -m1 'Setting locale name')
[ "$first" = "[info] Setting locale name to Hebrew" ] || fail "the second run starts with: $first"

rm -rf "$persistent"
run "effects and no" en_GB.UTF-8 --frames 200 --log-sound --input "$inputs/options_effects_no.jsonl"
in_order "effects and no" "$out" 'rtpc menu_volume_sfx=1 ' 'rtpc menu_volume_sfx=0.25 ' \
    'rtpc menu_volume_sfx=1 ' '^\[info\] Options screen left for the main screen$'
[ "$(stored menu_volume_sfx)" = 1.0 ] || fail "the effects volume did not come back: $(stored menu_volume_sfx)"

rm -rf "$persistent"
run "Polish first run" pl_PL.UTF-8 --frames 5
in_order "Polish first run" "$out" '^\[info\] Setting locale name to Polish$'
printf '%s\n' "$out" | grep -q 'Could not find the translation' && fail "the Polish table did not load"
[ "$(stored localeName)" = 27 ] || fail "Polish is not stored: $(stored localeName)"
rm -rf "$persistent"
run "Greek first run" el_GR.UTF-8 --frames 5
in_order "Greek first run" "$out" '^\[info\] Setting locale name to English$'
[ "$(stored localeName)" = 10 ] || fail "English is not stored for Greek: $(stored localeName)"
rm -rf "$persistent"
echo "options_settings.sh: ok"
