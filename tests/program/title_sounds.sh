#!/bin/sh
# The title's sounds, from a first start: the stored volumes (none yet: 1) set globally, then
# the menu music on the emitter with every music callback; a new game stops it on the emitter
# and the stage starts; moving the selection between buttons (after the boot) and the loading
# screen's close click on the click object.
#   title_sounds.sh TAVLIN DATA PERSISTENT INPUT
tavlin=$1
data=$2
persistent=$3
input=$4
fail() {
    echo "title_sounds.sh: $1" >&2
    exit 1
}
. "$(dirname "$0")/in_order.sh"
rm -rf "$persistent"
out=$("$tavlin" --headless --frames 220 --log-sound --input "$input" --data "$data" --persistent "$persistent" 2>&1)
rc=$?
printf '%s\n' "$out"
[ "$rc" -eq 0 ] || fail "the run exited with $rc"
in_order "the title" "$out" \
    '^\[0\] rtpc menu_volume_sfx=1 object=global' \
    '^\[0\] rtpc menu_volume_music=1 object=global' \
    '^\[0\] rtpc menu_volume_movies=1 object=global' \
    '^\[0\] post Play_M_main_menu object=MusicEmiter#[0-9]+ flags=0x7F00 id=[1-9]' \
    'post Play_menu_button_click_back object=InterfaceClicks#[0-9]+ flags=0x0' \
    'post Play_menu_button_click_back object=InterfaceClicks#[0-9]+ flags=0x0' \
    'Loading stage 2 at checkpoint 0' \
    'post Stop_M_main_menu object=MusicEmiter#[0-9]+ flags=0x7F00' \
    'Performing action: stage_01 started' \
    'post Play_menu_button_click_confirm object=InterfaceClicks#[0-9]+ flags=0x0'
[ "$(printf '%s\n' "$out" | grep -c 'post Play_M_main_menu')" -eq 1 ] || fail "the menu music started more than once"
printf '%s\n' "$out" | grep -E 'post Play_menu_button_click_[a-z_]+ object=global' && fail "an interface click posted globally"
exit 0
