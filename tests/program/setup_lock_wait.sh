#!/usr/bin/env bash
# scripts/setup.sh waits while the package manager's lock is held, says so, and gives up
# after its time-out. The lock here is a file this test holds.
#   setup_lock_wait.sh SETUP_SCRIPT
set -uo pipefail
setup=$1
lock=$(mktemp)
trap 'rm -f "$lock"' EXIT
fail() { echo "setup_lock_wait: $*" >&2; exit 1; }

flock "$lock" sleep 3 &
holder=$!
sleep 0.3
out=$(TAVLIN_SETUP_LOCKS=$lock TAVLIN_SETUP_LOCK_TIMEOUT=1 TAVLIN_SETUP_DRY_RUN=1 "$setup" 2>&1)
code=$?
printf '%s\n' "$out"
[ "$code" -eq 1 ] || fail "gave up with exit code $code, expected 1"
grep -q "is locked); waiting up to 1 s" <<<"$out" || fail "did not say it waits"
grep -q "still busy after 1 s" <<<"$out" || fail "did not say it gave up"

out=$(TAVLIN_SETUP_LOCKS=$lock TAVLIN_SETUP_LOCK_TIMEOUT=30 TAVLIN_SETUP_DRY_RUN=1 "$setup" 2>&1)
code=$?
printf '%s\n' "$out"
[ "$code" -eq 0 ] || fail "exit code $code once the lock was released, expected 0"
grep -q "waiting up to 30 s" <<<"$out" || fail "did not wait for the held lock"
grep -q "would install" <<<"$out" || fail "did not go on after the wait"
wait "$holder"
