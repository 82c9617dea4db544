#!/usr/bin/env bash
# A settings file of 200,000 keys, and Ctrl-C soon after the start: the run ends soon after
# with exit code 0, and the settings file keeps every key it had. The read may end before
# Ctrl-C comes, and the start-up then stores the key bindings: they come after the keys the
# file held, each of which stays whole and in its place.
#   stop_during_load.sh TAVLIN DATA PERSISTENT
set -uo pipefail
tavlin=$1 data=$2 persistent=$3
rm -rf "$persistent"
mkdir -p "$persistent"
export ASAN_OPTIONS="exitcode=99:${ASAN_OPTIONS:-}" UBSAN_OPTIONS="exitcode=99:${UBSAN_OPTIONS:-}"
export LSAN_OPTIONS="exitcode=99:suppressions=$(dirname "$0")/lsan.supp:${LSAN_OPTIONS:-}"
awk 'BEGIN { printf "{"; for (i = 0; i < 200000; i++) printf "%s\"key%d\":{\"type\":\"int\",\"value\":%d}", (i ? "," : ""), i, i; printf "}" }' \
  >"$persistent/prefs.json"
before=$(cksum <"$persistent/prefs.json")
log=$(mktemp)
original=$(mktemp)
trap 'rm -f "$log" "$original"' EXIT
cp "$persistent/prefs.json" "$original"
"$tavlin" --headless --frames 0 --data "$data" --persistent "$persistent" >"$log" 2>&1 &
pid=$!
sleep 0.3
kill -INT "$pid"
for _ in $(seq 300); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  kill -KILL "$pid"
  echo "stop_during_load: still running 30 s after Ctrl-C" >&2
  exit 1
fi
wait "$pid"
code=$?
cat "$log"
if grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:" "$log"; then
  echo "stop_during_load: sanitizer report" >&2
  exit 1
fi
[ "$code" -eq 0 ] || { echo "stop_during_load: exit code $code after Ctrl-C, expected 0" >&2; exit 1; }
grep -q "Stopped by Ctrl-C" "$log" || { echo "stop_during_load: no 'Stopped by Ctrl-C'" >&2; exit 1; }
if [ "$(cksum <"$persistent/prefs.json")" != "$before" ]; then
  # All of the original but its closing brace, then a comma and what the start-up added.
  size=$(wc -c <"$original")
  if ! cmp -s -n $((size - 1)) "$original" "$persistent/prefs.json" ||
     [ "$(tail -c "+$size" "$persistent/prefs.json" | head -c 1)" != "," ]; then
    echo "stop_during_load: the settings file lost or changed keys it held" >&2
    exit 1
  fi
fi
