#!/usr/bin/env bash
# Plays a session on the desktop: installs what is missing, builds the runner in build/release
# and runs it. Arguments go to tolvane-play, e.g.
#   bash scripts/play.sh --fast --stop-at lobby
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

build_dir="build/release"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVANE_TESTS=OFF >/dev/null
cmake --build "$build_dir" --target tolvane-play -j "${TOLVANE_JOBS:-$(nproc)}"

exec "$build_dir/app/tolvane-play" "$@"
