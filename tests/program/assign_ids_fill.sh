#!/bin/sh
# `tavlin --assign-ids FILE --fill-missing` on a copy of a built-in stage, once filled, with one
# object added at the end of its list without ids: the run exits with 0 and names what it added;
# the file differs from before only at the reference table's end (the new save listed) and in
# the new object's line (given its ids); a second run adds nothing and leaves the file as it is.
#   assign_ids_fill.sh TAVLIN DATA WORK
tavlin=$1
data=$2
work=$3
fail() {
    echo "assign_ids_fill.sh: $1" >&2
    exit 1
}
rm -rf "$work"
mkdir -p "$work" || fail "cannot make $work"
scene=$work/stage.json
cp "$data/scenes/stage_01.json" "$scene" || fail "cannot copy the stage"
"$tavlin" --assign-ids "$scene" --fill-missing >/dev/null 2>&1 || fail "the first fill failed"
# The new object goes after the last one, as a person adding a section writes it.
[ "$(tail -n 2 "$scene" | tr -d ' \n')" = "]}" ] || fail "the stage does not end its object list as expected"
{ head -n -2 "$scene" | sed '$ s/$/,/'
  printf '    {"name": "NewLamp", "components": [{"type": "BoxCollider2D", "fields": {"isTrigger": true}}]}\n  ]\n}\n'
} >"$work/before.json" || fail "cannot add the object"
grep -q '"name": "NewLamp"' "$work/before.json" || fail "the new object was not placed"
cp "$work/before.json" "$scene"
out=$("$tavlin" --assign-ids "$scene" --fill-missing 2>&1)
rc=$?
printf '%s\n' "$out"
[ "$rc" -eq 0 ] || fail "the fill exited with $rc"
printf '%s\n' "$out" | grep -q "added GameObjectSave .* to 'NewLamp'" || fail "the new object's save is not named"
printf '%s\n' "$out" | grep -q "added reference entry" || fail "the new reference entry is not named"
# The table lists one entry a line: its last line gains a comma and the new entry follows.
changes=$(diff "$work/before.json" "$scene")
[ "$(printf '%s\n' "$changes" | grep -c '^<')" -eq 2 ] && [ "$(printf '%s\n' "$changes" | grep -c '^>')" -eq 3 ] ||
    fail "more changed than the table's end and the new object: $changes"
printf '%s\n' "$changes" | grep '^>' | grep -q '"id": "[0-9a-f-]*", "transformId": "[0-9a-f-]*", "name": "NewLamp"' ||
    fail "the new object was not given its ids"
save=$(printf '%s\n' "$changes" | grep '^>' | grep -o '"type": "GameObjectSave", "id": "[0-9a-f-]*"' | grep -o '[0-9a-f-]\{36\}')
printf '%s\n' "$changes" | grep -q "^>  *{\"\$ref\": \"$save\"}$" || fail "the table does not list the new save $save"
cp "$scene" "$work/once.json"
out=$("$tavlin" --assign-ids "$scene" --fill-missing 2>&1)
rc=$?
printf '%s\n' "$out"
[ "$rc" -eq 0 ] || fail "the second fill exited with $rc"
printf '%s\n' "$out" | grep -q "nothing missing; the file is unchanged" || fail "the second fill added something"
cmp -s "$work/once.json" "$scene" || fail "the second fill changed the file"
exit 0
