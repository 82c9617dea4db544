#!/bin/sh
# A game over after each checkpoint of each built-in stage gives control back.
#   game_over_each_checkpoint.sh TAVLIN DATA PERSISTENT
# Every stage of build.json (scenes named stage_*) ships a baseline save per checkpoint
# (DATA/StreamingAssets/SAVES/<stage>_<K>.save) and a scripted input
# DATA/input/<stage>_checkpoint_<K>_game_over.jsonl that, started there (--scene N
# --checkpoint K), walks a child into a guard and then walks on. The run must exit with 0, go
# through the game over and its restore (or the stage's reload), and end with both children out
# of the game-over states and one of them steering.
tavlin=$1
data=$2
persistent=$3
fail() {
    echo "game_over_each_checkpoint.sh: $1" >&2
    exit 1
}
. "$(dirname "$0")/in_order.sh"
index=0
runs=0
for scene in $(grep -o '"scenes/[^"]*"' "$data/build.json" | tr -d '"'); do
    stage=$(basename "$scene" .json)
    case $stage in
    stage_*)
        for save in "$data/StreamingAssets/SAVES/${stage}"_*.save; do
            [ -f "$save" ] || continue  # a stage without checkpoints
            k=${save##*_}
            k=${k%.save}
            input="$data/input/${stage}_checkpoint_${k}_game_over.jsonl"
            [ -f "$input" ] || fail "$stage checkpoint $k has no game-over input $input"
            rm -rf "$persistent"
            out=$("$tavlin" --headless --data "$data" --persistent "$persistent" --scene "$index" --checkpoint "$k" \
                --frames 360 --input "$input" 2>&1)
            rc=$?
            printf '%s\n' "$out"
            what="$stage checkpoint $k"
            [ "$rc" -eq 0 ] || fail "$what: exited with $rc"
            in_order "$what" "$out" "Restoring: $k$" "state: State_ResponsibleForGameEnd" \
                "Restoring: [0-9]+$|Loading stage $index at checkpoint 0" "(girl|boy) ends at .* in State_FreeMove"
            # The last lines of each child (a reload also ends the children it replaces).
            for child in girl boy; do
                printf '%s\n' "$out" | grep "$child ends at" | tail -n 1 |
                    grep -E "in State_(Blocked|ResponsibleForGameEnd|Arrest)$" &&
                    fail "$what: the $child is still in a game-over state"
            done
            runs=$((runs + 1))
        done
        ;;
    esac
    index=$((index + 1))
done
[ "$runs" -gt 0 ] || fail "no stage checkpoint was played"
exit 0
