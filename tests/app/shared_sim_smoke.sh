#!/usr/bin/env bash
# Two tolvane-play processes against one tolvane-gameserver-sim: both register on its service
# (with the captcha answer it was started with), log into its game server over TCP and join a
# table; a third run of the first folder logs in again from its saved login.
set -uo pipefail

play="$1"
simulator="$2"
folder="$(mktemp -d "${TMPDIR:-/tmp}/tolvane-shared-smoke-XXXXXX")"
sim_pid=""
cleanup() {
  if [ -n "$sim_pid" ]; then kill "$sim_pid" 2>/dev/null; wait "$sim_pid" 2>/dev/null; fi
  rm -rf "$folder"
}
trap cleanup EXIT
status=0

"$simulator" --captcha 2468 >"$folder/sim.out" 2>&1 &
sim_pid=$!
service=""
for _ in $(seq 1 100); do
  service="$(sed -n 's/^service //p' "$folder/sim.out")"
  if [ -n "$service" ] && grep -q '^game server ' "$folder/sim.out"; then break; fi
  if ! kill -0 "$sim_pid" 2>/dev/null; then break; fi
  sleep 0.1
done
cat "$folder/sim.out"
if [ -z "$service" ]; then
  echo "FAIL: tolvane-gameserver-sim printed no service address"
  exit 1
fi

check() {
  local name="$1" file="$2" code="$3"
  shift 3
  echo "=== $name (exit $code)"
  cat "$file"
  if [ "$code" -ne 0 ]; then
    echo "FAIL: $name exited with $code"
    status=1
  fi
  for line in "$@"; do
    if ! grep -qF -- "$line" "$file"; then
      echo "FAIL: $name lacks: $line"
      status=1
    fi
  done
  if grep -qF -- "FAILED" "$file"; then
    echo "FAIL: $name has a FAILED line"
    status=1
  fi
}

at_table="step    the game server lets the player in and the lobby hands over to the table scene"
"$play" --fast --stop-at table --writable "$folder/one" --service "$service" --captcha 2468 >"$folder/one.out" 2>&1 &
one=$!
"$play" --fast --stop-at table --writable "$folder/two" --service "$service" --captcha 2468 >"$folder/two.out" 2>&1
two_code=$?
wait "$one"
one_code=$?
check "first runner" "$folder/one.out" "$one_code" "game server named by the service" \
  "module  + MENU_REGISTER_LAYER" "$at_table"
check "second runner" "$folder/two.out" "$two_code" "game server named by the service" \
  "module  + MENU_REGISTER_LAYER" "$at_table"

"$play" --fast --stop-at table --writable "$folder/one" --service "$service" >"$folder/again.out" 2>&1
check "first runner again" "$folder/again.out" $? "the running service keeps its accounts" \
  "step    the version check passes and the saved login signs in by itself" "$at_table"

exit "$status"
