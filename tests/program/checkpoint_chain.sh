#!/bin/sh
# The checkpoints of each built-in stage follow one another along the way: started at
# checkpoint K (--scene N --checkpoint K), the scripted input DATA/input/<stage>_checkpoint_<K>_next.jsonl
# takes the boy on to the next checkpoint on the way, K + 1, which must save although the
# restore of K counted every checkpoint up to K as passed; there it plays a game over, and the
# restore must bring back K + 1 (or a later one the game over's walk crossed), not K.
#   checkpoint_chain.sh TAVLIN DATA PERSISTENT
# Each stage's inputs must cover an unbroken run of checkpoints.
tavlin=$1
data=$2
persistent=$3
fail() {
    echo "checkpoint_chain.sh: $1" >&2
    exit 1
}
. "$(dirname "$0")/in_order.sh"
index=0
runs=0
for scene in $(grep -o '"scenes/[^"]*"' "$data/build.json" | tr -d '"'); do
    stage=$(basename "$scene" .json)
    case $stage in
    stage_*)
        ks=$(for f in "$data/input/${stage}"_checkpoint_*_next.jsonl; do
            [ -f "$f" ] || continue
            k=${f##*_checkpoint_}
            echo "${k%_next.jsonl}"
        done | sort -n)
        previous=
        for k in $ks; do
            [ -z "$previous" ] || [ "$k" -eq $((previous + 1)) ] ||
                fail "$stage: no input from checkpoint $((previous + 1)) to the next"
            previous=$k
            next=$((k + 1))
            input="$data/input/${stage}_checkpoint_${k}_next.jsonl"
            [ -f "$data/StreamingAssets/SAVES/${stage}_${next}.save" ] || fail "$stage has no checkpoint $next"
            # The input's length, and five seconds for a restore to settle.
            frames=$(grep -v '^#' "$input" | grep -v '^$' |
                awk '{ if (match($0, /"frames": *[0-9]+/)) { s = substr($0, RSTART, RLENGTH); sub(/.*: */, "", s); n += s } else n += 1 } END { print n + 150 }')
            rm -rf "$persistent"
            out=$("$tavlin" --headless --data "$data" --persistent "$persistent" --scene "$index" --checkpoint "$k" \
                --frames "$frames" --input "$input" 2>&1)
            rc=$?
            printf '%s\n' "$out"
            what="$stage from checkpoint $k"
            [ "$rc" -eq 0 ] || fail "$what: exited with $rc"
            in_order "$what" "$out" "Restoring: $k$" "Set the checkpoint: $next$" "state: State_ResponsibleForGameEnd"
            back=$(printf '%s\n' "$out" | sed -n '/state: State_ResponsibleForGameEnd/,$p' |
                grep -o -m1 'Restoring: [0-9]*$' | grep -o '[0-9]*$')
            [ -n "$back" ] && [ "$back" -gt "$k" ] || fail "$what: the game over brought back checkpoint '$back', not a later one"
            runs=$((runs + 1))
        done
        ;;
    esac
    index=$((index + 1))
done
[ "$runs" -gt 0 ] || fail "no checkpoint chain was played"
exit 0
