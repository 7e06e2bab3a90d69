#!/usr/bin/env bash
# Runs the game-server simulator as its own program, with its service simulator, for runners of
# other processes: installs what is missing, builds it and tolvane-play in build/release and runs
# it. Arguments go to tolvane-gameserver-sim, e.g.
#   bash scripts/gameserver-sim.sh --captcha 2468
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir="build/release"

bash scripts/setup.sh

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVANE_TESTS=OFF >/dev/null
# The runners are built here too, so the play.sh of each runner finds nothing left to build.
cmake --build "$build_dir" --target tolvane-gameserver-sim tolvane-play -j "${TOLVANE_JOBS:-$(nproc)}"

exec "$build_dir/sim/gameserver/tolvane-gameserver-sim" "$@"
