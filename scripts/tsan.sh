#!/usr/bin/env bash
# Builds the test programs with ThreadSanitizer (-DTAVLIN_TSAN=ON) and runs the tests whose code
# runs on other threads: HTTP requests, bundle loads and downloads, off-thread log messages,
# streamed reads. A data race or a lock-order fault fails the run. Only the test files of these
# suites are built. TSAN_BUILD_DIR may be set.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TSAN_BUILD_DIR:-$root/build-tsan}
suites=(HttpTest HttpNoServerTest AssetBundleTest AssetBundleManagerTest LogTest StreamedAssetsTest)
# -O1 and line tables (-g1) build faster than -O2 -g; a report's stacks still name files and lines.
cmake -S "$root" -B "$build" -DTAVLIN_TSAN=ON -DTAVLIN_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" \
  "-DTAVLIN_TSAN_SUITES=$(IFS=';'; echo "${suites[*]}")" ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "${TSAN_JOBS:-$(nproc)}" --target engine_tests game_tests
cd "$build"
export TSAN_OPTIONS="halt_on_error=1:exitcode=66:${TSAN_OPTIONS:-}"
ctest --output-on-failure -j "${TSAN_JOBS:-$(nproc)}" --timeout 300 -R "^($(IFS='|'; echo "${suites[*]}"))\\."
