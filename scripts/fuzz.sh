#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer)
# in their own build folder and runs each for a bounded time from its seed corpus in
# fuzz/corpus/<target>/: the service's reply dispatch, the settings store's file, the kept store
# receipts file, layout files,
# frame-list files, the picture header, messages from the Android side, and the game server's
# configuration and room variables, and the game-server transport's frame bodies. Assertions stay on (no NDEBUG), so a misuse of the JSON
# library is a finding too. Every target runs even after one fails; the script exits non-zero
# when any found a crash, and the input that caused it is left in the build folder as
# <target>-crash-*.
#
# TOLVANE_FUZZ_SECONDS is the time of each target (9 targets: about 2 minutes with the default).
# TOLVANE_FUZZ_TARGETS chooses some of them (space-separated names without "_fuzzer").
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir="${TOLVANE_FUZZ_BUILD_DIR:-build/fuzz}"
seconds="${TOLVANE_FUZZ_SECONDS:-15}"
jobs="${TOLVANE_JOBS:-$(nproc)}"
targets="${TOLVANE_FUZZ_TARGETS:-reply_dispatch settings pending_receipts layout frame_list picture_header android_message gameplay_config frame_decode}"

CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g" -DTOLVANE_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize-ignorelist=$PWD/fuzz/ubsan-ignore.txt" \
  -DTOLVANE_FUZZ=ON -DTOLVANE_TESTS=OFF -DTOLVANE_BENCH=OFF
build_targets=()
for target in $targets; do build_targets+=("${target}_fuzzer"); done
cmake --build "$build_dir" -j "$jobs" --target "${build_targets[@]}"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=()
for target in $targets; do
  # The seeds in fuzz/corpus/ are only read; new inputs go to a corpus of the build folder.
  seeds="fuzz/corpus/${target%_dispatch}"
  corpus="$build_dir/corpus/$target"
  mkdir -p "$corpus"
  dict=()
  [ -f "fuzz/${target%_dispatch}.dict" ] && dict=(-dict="fuzz/${target%_dispatch}.dict")
  # A target's own output (the bridge writes a line for every malformed message) goes to its
  # log; the summary is printed, and the end of the log when the target failed.
  log="$build_dir/${target}.log"
  echo "== ${target}_fuzzer for ${seconds} s (output in $log)"
  if "$build_dir/fuzz/${target}_fuzzer" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
      "${dict[@]}" -artifact_prefix="$build_dir/${target}-" "$corpus" "$seeds" >"$log" 2>&1; then
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|Done )' "$log" || true
  else
    failed+=("$target")
    grep -v '^error: on line' "$log" | tail -n 120
  fi
done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "fuzz: crashes found by: ${failed[*]}" >&2
  exit 1
fi
