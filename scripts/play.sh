#!/usr/bin/env bash
# Plays a session on the desktop: installs what is missing, builds the runner in build/release
# and runs it. Arguments go to tolvane-play, e.g.
#   bash scripts/play.sh --fast --stop-at lobby
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir="build/release"
program="$build_dir/app/tolvane-play"

# The usage needs no build: an existing program prints it, a missing one is said at once.
for arg in "$@"; do
  if [[ "$arg" == "--help" || "$arg" == "-h" ]]; then
    if [[ -x "$program" ]]; then
      exec "$program" --help
    fi
    echo "tolvane-play is not built yet: run 'bash scripts/play.sh' once to build and play;"
    echo "its usage: bash scripts/play.sh [--writable DIR] [--stop-at splash|menu|lobby|table|round] [--fast] [--tour]"
    echo "       [--rounds N] [--chat TEXT] [--house [--sell-door N] | --take-door N]"
    echo "       [--service URL [--captcha DIGITS]] [--help]"
    echo "(README.md says what each does)"
    exit 0
  fi
done

bash scripts/setup.sh

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVANE_TESTS=OFF >/dev/null
cmake --build "$build_dir" --target tolvane-play -j "${TOLVANE_JOBS:-$(nproc)}"

exec "$program" "$@"
