#!/usr/bin/env bash
# scripts/setup.sh waits while the package manager's lock is held, says so, and gives up
# after its time-out. The lock here is a file this test holds.
#   setup_lock_wait.sh SETUP_SCRIPT
set -uo pipefail
setup=$1
lock=$(mktemp)
trap 'rm -f "$lock"' EXIT
fail() { echo "setup_lock_wait: $*" >&2; exit 1; }

# The holder keeps the lock until it is killed, so a slow machine cannot make it run out early.
flock "$lock" sleep 120 &
holder=$!
for _ in $(seq 50); do flock -n "$lock" true || break; sleep 0.1; done
out=$(TAVLIN_SETUP_LOCKS=$lock TAVLIN_SETUP_LOCK_TIMEOUT=1 TAVLIN_SETUP_DRY_RUN=1 "$setup" 2>&1)
code=$?
printf '%s\n' "$out"
[ "$code" -eq 1 ] || fail "gave up with exit code $code, expected 1"
grep -q "is locked); waiting up to 1 s" <<<"$out" || fail "did not say it waits"
grep -q "still busy after 1 s" <<<"$out" || fail "did not say it gave up"

log=$(mktemp)
trap 'rm -f "$lock" "$log"; kill "$holder" 2>/dev/null' EXIT
TAVLIN_SETUP_LOCKS=$lock TAVLIN_SETUP_LOCK_TIMEOUT=30 TAVLIN_SETUP_DRY_RUN=1 "$setup" >"$log" 2>&1 &
waiter=$!
# Release the lock once the second run says it is waiting for it.
for _ in $(seq 200); do grep -q "waiting up to 30 s" "$log" && break; sleep 0.1; done
pkill -P "$holder" 2>/dev/null; kill "$holder" 2>/dev/null
wait "$waiter"
code=$?
out=$(cat "$log")
printf '%s\n' "$out"
[ "$code" -eq 0 ] || fail "exit code $code once the lock was released, expected 0"
grep -q "waiting up to 30 s" <<<"$out" || fail "did not wait for the held lock"
grep -q "would install" <<<"$out" || fail "did not go on after the wait"
exit 0
