#!/usr/bin/env bash
# Two tolvane-play processes against one tolvane-gameserver-sim: both register on its service
# (with the captcha answer it was started with), log into its game server over TCP and join a
# table; a third run of the first folder logs in again from its saved login. Then, on a second
# simulator whose new accounts can afford the house and whose rounds are quick, one runner
# becomes the house and releases door 4 in the door sale, and the other takes it.
set -uo pipefail

play="$1"
simulator="$2"
seed="${3:-}"
folder="$(mktemp -d "${TMPDIR:-/tmp}/tolvane-shared-smoke-XXXXXX")"
sim_pid=""
cleanup() {
  if [ -n "$sim_pid" ]; then kill "$sim_pid" 2>/dev/null; wait "$sim_pid" 2>/dev/null; fi
  rm -rf "$folder"
}
trap cleanup EXIT
status=0

source "$(dirname "$0")/smoke_lib.sh"

# Two runners at once, the first a second ahead: `two NAME1 NAME2 ARGS1 -- ARGS2`; their
# exit codes in $first_code and $second_code, their output in $folder/NAME.out.
two() {
  local first="$1" second="$2"
  shift 2
  local args1=()
  while [ "$1" != "--" ]; do args1+=("$1"); shift; done
  shift
  "$play" "${args1[@]}" --writable "$folder/$first" --service "$service" >"$folder/$first.out" 2>&1 &
  local pid=$!
  sleep 1
  "$play" "$@" --writable "$folder/$second" --service "$service" >"$folder/$second.out" 2>&1
  second_code=$?
  wait "$pid"
  first_code=$?
}

start_simulator sim.out

check() {
  local name="$1" file="$2" code="$3"
  shift 3
  echo "=== $name (exit $code)"
  cat "$file"
  if [ "$code" -ne 0 ]; then
    echo "FAIL: $name exited with $code"
    status=1
  fi
  expect_lines "$name" "$file" "$@"
  if grep -qF -- "FAILED" "$file"; then
    echo "FAIL: $name has a FAILED line"
    status=1
  fi
  if grep -qF -- "no sprite frame" "$file"; then
    echo "FAIL: $name names a picture the app does not ship"
    status=1
  fi
}

at_table="step    the game server lets the player in and the lobby hands over to the table scene"
two one two --fast --stop-at table --captcha 2468 -- --fast --stop-at table --captcha 2468
check "first runner" "$folder/one.out" "$first_code" "game server named by the service" \
  "module  + MENU_REGISTER_LAYER" "$at_table"
check "second runner" "$folder/two.out" "$second_code" "game server named by the service" \
  "module  + MENU_REGISTER_LAYER" "$at_table"

"$play" --fast --stop-at table --writable "$folder/one" --service "$service" >"$folder/again.out" 2>&1
check "first runner again" "$folder/again.out" $? "the running service keeps its accounts" \
  "step    the version check passes and the saved login signs in by itself" "$at_table"

# The house and a door's buyer. The seed's data files lie beside it.
if [ -n "$seed" ]; then
  kill "$sim_pid" 2>/dev/null; wait "$sim_pid" 2>/dev/null
  mkdir -p "$folder/seed"
  sed 's/"newUser": {"coin": [0-9]*/"newUser": {"coin": 2000000/' "$seed" >"$folder/seed/service.json"
  ln -s "$(cd "$(dirname "$seed")" && pwd)/data" "$folder/seed/data"
  start_simulator sim2.out --seed "$folder/seed/service.json" --round-scale 0.2
  two house buyer --house --sell-door 4 --rounds 3 --captcha 2468 -- --take-door 4 --chat "Cửa 4 là của tôi" \
    --captcha 2468
  house_code=$first_code
  buyer_code=$second_code
  check "house" "$folder/house.out" "$house_code" "house   the player is the house of the table" \
    "do      tap the release button of door 4" "rounds  round 3 of 3: balance"
  check "buyer" "$folder/buyer.out" "$buyer_code" "do      tap the take button of door 4" \
    "đã nhận\"" "house   as a player, the round brings" "rounds  round 1 of 1: balance" \
    "(me): \"Cửa 4 là của tôi\""
fi

exit "$status"
