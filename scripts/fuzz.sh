#!/usr/bin/env bash
# Builds the fuzz targets with clang (-DTAVLIN_FUZZ=ON: libFuzzer, ASan and UBSan over the engine
# and game libraries) and runs each for SECONDS (default 20), all at once, from its seeds and
# kept crash inputs. The corpus grows in the build folder, never in fuzz/. A crash fails the run
# and leaves its input in <build>/fuzz-artifacts/<target>/: copy it to fuzz/regressions/<target>/
# once fixed, so that the normal build replays it. FUZZ_BUILD_ONLY=1 only builds them.
#   scripts/fuzz.sh [SECONDS] [TARGET ...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${1:-20}
shift || true
# -O1 with line tables only, as fuzzing builds usually are: quicker to build, and a crash's
# stack still names files and lines.
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DTAVLIN_FUZZ=ON -DTAVLIN_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
  ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "${FUZZ_JOBS:-$(nproc)}" --target fuzz_targets
[ "${FUZZ_BUILD_ONLY:-0}" = 1 ] && exit 0
if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for src in "$root"/fuzz/fuzz_*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi
pids=()
for t in "${targets[@]}"; do
  corpus="$build/fuzz-corpus/$t"
  artifacts="$build/fuzz-artifacts/$t"
  mkdir -p "$corpus" "$artifacts"
  seeds=()
  for d in "$root/fuzz/corpus/$t" "$root/fuzz/regressions/$t"; do [ -d "$d" ] && seeds+=("$d"); done
  "$build/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "$corpus" "${seeds[@]}" >"$build/fuzz-$t.log" 2>&1 &
  pids+=("$!")
done
failed=0
for i in "${!targets[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz: ${targets[$i]}: $(grep -E '^stat::number_of_executed_units' "$build/fuzz-${targets[$i]}.log" | awk '{print $2}') runs, no crash"
  else
    failed=1
    echo "fuzz: ${targets[$i]} FAILED; input in $build/fuzz-artifacts/${targets[$i]}/"
    grep -E "ERROR|SUMMARY|runtime error|deadly signal" "$build/fuzz-${targets[$i]}.log" | head -5 || true
  fi
done
exit $failed
