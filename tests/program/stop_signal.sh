#!/usr/bin/env bash
# Starts an endless headless run, sends it SIGNAL once it is playing, and checks that it
# ends at once with exit code 0 and its settings saved.
#   stop_signal.sh SIGNAL TAVLIN DATA PERSISTENT
set -uo pipefail
signal=$1 tavlin=$2 data=$3 persistent=$4
rm -rf "$persistent"
export ASAN_OPTIONS="exitcode=99:${ASAN_OPTIONS:-}" UBSAN_OPTIONS="exitcode=99:${UBSAN_OPTIONS:-}"
export LSAN_OPTIONS="exitcode=99:suppressions=$(dirname "$0")/lsan.supp:${LSAN_OPTIONS:-}"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$tavlin" --headless --frames 0 --data "$data" --persistent "$persistent" >"$log" 2>&1 &
pid=$!
for _ in $(seq 100); do
  grep -q "Readiness gate: start open" "$log" && break
  sleep 0.1
done
kill "-$signal" "$pid"
for _ in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  kill -KILL "$pid"
  echo "stop_signal: still running 5 s after SIG$signal" >&2
  exit 1
fi
wait "$pid"
code=$?
cat "$log"
if grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:" "$log"; then
  echo "stop_signal: sanitizer report" >&2
  exit 1
fi
[ "$code" -eq 0 ] || { echo "stop_signal: exit code $code after SIG$signal, expected 0" >&2; exit 1; }
[ -f "$persistent/prefs.json" ] || { echo "stop_signal: settings were not saved" >&2; exit 1; }
