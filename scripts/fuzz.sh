#!/usr/bin/env bash
# Builds the reply dispatch fuzzer (and the game-server frame decoder's) with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in its own build folder and runs it for a bounded time from the
# seed corpus in fuzz/corpus/. Assertions stay on (no NDEBUG), so a misuse of the JSON library
# is a finding too. Exits non-zero when the fuzzer finds a crash; the input that caused it is
# left in the build folder as crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir="${TOLVANE_FUZZ_BUILD_DIR:-build/fuzz}"
seconds="${TOLVANE_FUZZ_SECONDS:-60}"
frame_seconds="${TOLVANE_FUZZ_FRAME_SECONDS:-30}"
jobs="${TOLVANE_JOBS:-$(nproc)}"

CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g" -DTOLVANE_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize-ignorelist=$PWD/fuzz/ubsan-ignore.txt" \
  -DTOLVANE_FUZZ=ON -DTOLVANE_TESTS=OFF -DTOLVANE_BENCH=OFF
cmake --build "$build_dir" -j "$jobs" --target reply_dispatch_fuzzer frame_decode_fuzzer

# New inputs go to a corpus of the build folder; the seeds in fuzz/corpus/ are only read.
mkdir -p "$build_dir/corpus"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
"$build_dir/fuzz/reply_dispatch_fuzzer" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
  -dict=fuzz/reply.dict -artifact_prefix="$build_dir/" \
  "$build_dir/corpus" fuzz/corpus

# Frame bodies as the game-server TCP transport receives them.
mkdir -p "$build_dir/frame-corpus"
"$build_dir/fuzz/frame_decode_fuzzer" \
  -max_total_time="$frame_seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
  -artifact_prefix="$build_dir/" "$build_dir/frame-corpus" fuzz/frame-corpus
