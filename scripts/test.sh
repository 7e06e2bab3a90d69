#!/usr/bin/env bash
# Installs what is missing, builds under AddressSanitizer and
# UndefinedBehaviorSanitizer, runs the fuzz targets and the threaded suites under
# ThreadSanitizer, and runs every test suite.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

# Wrong-way includes fail before anything is built.
bash scripts/check-layers.sh

build_dir="${TOLVANE_BUILD_DIR:-build/sanitize}"
jobs="${TOLVANE_JOBS:-$(nproc)}"

cmake -S . -B "$build_dir" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug -DTOLVANE_SANITIZE=ON -DTOLVANE_BENCH=ON
cmake --build "$build_dir" -j "$jobs"

# The bounded fuzz run and the ThreadSanitizer suites go first, so that CTest's summary closes
# the output.
if [ -x scripts/fuzz.sh ]; then
  bash scripts/fuzz.sh
fi
bash scripts/tsan.sh

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" --timeout 300
