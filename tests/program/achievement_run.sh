#!/bin/sh
# Runs the program signed in to the fake game service and then tells what the service holds.
#   achievement_run.sh PERSISTENT ACHIEVEMENTS_JSON PROGRAM [ARG...]
# PERSISTENT is emptied and given a game_service.json with the player signed in and that
# achievements list; the program runs with --persistent PERSISTENT; afterwards one line
# "service holds complete: <id>" is printed per completed achievement. Exits with the
# program's code.
dir=$1
state=$2
shift 2
rm -rf "$dir" && mkdir -p "$dir" || exit 2
printf '{"signedIn": true, "achievements": %s}\n' "$state" > "$dir/game_service.json" || exit 2
"$@" --persistent "$dir"
rc=$?
tr -d ' \n' < "$dir/game_service.json" | grep -o '"id":"[A-Za-z0-9_.]*","percent":[0-9.]*,"completed":true' |
    sed 's/^"id":"\([^"]*\)".*/service holds complete: \1/'
exit $rc
