#!/usr/bin/env bash
# Builds the suites whose code runs threads of its own under ThreadSanitizer and runs them: the
# HTTP client and the downloads, the game-server client library and its TCP transport, the
# Android side, the service and game-server simulators, and the runner's peers. Any report
# fails the run: a report stops its test with an exit status of its own, and every report is
# also written to a file in the build folder, which is checked after the run and printed.
#
# TOLVANE_TSAN_BUILD_DIR is the build folder (build/tsan), TOLVANE_JOBS the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir="${TOLVANE_TSAN_BUILD_DIR:-build/tsan}"
jobs="${TOLVANE_JOBS:-$(nproc)}"
suites=(
  engine_device_tests helpers_tests
  sfs_tests sfs_tcp_tests android_tests
  sim_service_tests sim_service_profile_shop_tests sim_gameserver_tests
  app_tests
)

cmake -S . -B "$build_dir" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_TSAN=ON -DTOLVANE_BENCH=OFF
cmake --build "$build_dir" -j "$jobs" --target "${suites[@]}"

reports="$build_dir/tsan-reports"
rm -rf "$reports"
mkdir -p "$reports"
reports="$(cd "$reports" && pwd)"
export TSAN_OPTIONS="halt_on_error=1:exitcode=66:second_deadlock_stack=1:log_path=$reports/report"
labels="^($(IFS='|'; echo "${suites[*]}"))\$"
status=0
ctest --test-dir "$build_dir" -L "$labels" --output-on-failure -j "$jobs" --timeout 300 || status=$?

if compgen -G "$reports/report.*" >/dev/null; then
  echo "tsan: ThreadSanitizer reports:" >&2
  cat "$reports"/report.* >&2
  exit 1
fi
exit "$status"
