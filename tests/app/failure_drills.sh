#!/usr/bin/env bash
# tolvane-play when things go wrong: a service that refuses connections, one that accepts and
# never answers, the game server stopped in the lobby and at a table, a simulator started again
# on the same ports while a folder holds an account of the old one, a house without the coins,
# a house removed after its rounds and a door's buyer at a table without a house. Each run must
# end soon after the fault (or the fault's own time-out) with a line naming the cause, and its
# exit code must say whether the session got where it should.
set -uo pipefail

play="$1"
simulator="$2"
seed="$3"
folder="$(mktemp -d "${TMPDIR:-/tmp}/tolvane-drills-XXXXXX")"
sim_pid=""
mute_pid=""
cleanup() {
  for pid in "$sim_pid" "$mute_pid"; do
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; fi
  done
  rm -rf "$folder"
}
trap cleanup EXIT
status=0

now() { date +%s.%N; }
# seconds FROM: the seconds since FROM, whole.
seconds() { awk -v from="$1" -v to="$(now)" 'BEGIN { printf "%d", to - from + 0.999 }'; }

source "$(dirname "$0")/smoke_lib.sh"

stop_simulator() {
  kill "$sim_pid" 2>/dev/null
  wait "$sim_pid" 2>/dev/null
  sim_pid=""
}

# check NAME FILE CODE WANTED_CODE SECONDS MOST_SECONDS LINE...: the run's transcript holds each
# line, its exit code is the wanted one and it took at most MOST_SECONDS.
check() {
  local name="$1" file="$2" code="$3" wanted="$4" took="$5" most="$6"
  shift 6
  echo "=== $name (exit $code, ${took}s)"
  cat "$file"
  if [ "$code" -ne "$wanted" ]; then
    echo "FAIL: $name exited with $code, not $wanted"
    status=1
  fi
  if [ "$took" -gt "$most" ]; then
    echo "FAIL: $name took ${took}s, more than ${most}s"
    status=1
  fi
  expect_lines "$name" "$file" "$@"
}

# split ARGS... -- LINES...: the runner's options in $args, the lines to expect in $lines.
split() {
  args=()
  while [ "$1" != "--" ]; do args+=("$1"); shift; done
  shift
  lines=("$@")
}

# run NAME MOST_SECONDS WANTED_CODE -- ARGS... -- LINE...: one runner to its end.
run() {
  local name="$1" most="$2" wanted="$3"
  shift 4
  split "$@"
  local start
  start="$(now)"
  "$play" --fast "${args[@]}" >"$folder/$name.out" 2>&1
  local code=$?
  check "$name" "$folder/$name.out" "$code" "$wanted" "$(seconds "$start")" "$most" "${lines[@]}"
}

# fault NAME LINE MOST_SECONDS -- ARGS... -- CAUSE...: a runner whose simulator is stopped once
# its transcript shows LINE; it must end within MOST_SECONDS of that, with exit 1, naming one of
# the CAUSEs. Stopping the simulator takes the service down with the game server, so the game
# may meet either loss first, and either is the truth.
fault() {
  local name="$1" when="$2" most="$3"
  shift 4
  split "$@"
  "$play" --fast "${args[@]}" >"$folder/$name.out" 2>&1 &
  local pid=$!
  for _ in $(seq 1 1200); do
    if grep -qF -- "$when" "$folder/$name.out" || ! kill -0 "$pid" 2>/dev/null; then break; fi
    sleep 0.1
  done
  local start
  start="$(now)"
  stop_simulator
  wait "$pid"
  local code=$?
  check "$name" "$folder/$name.out" "$code" 1 "$(seconds "$start")" "$most"
  local cause
  for cause in "${lines[@]}"; do
    if grep -qF -- "$cause" "$folder/$name.out"; then return; fi
  done
  echo "FAIL: $name names none of the causes: ${lines[*]}"
  status=1
}

# Nothing listens on port 9: the version check is refused at once.
run "refused service" 15 1 -- --writable "$folder/refused" --service http://127.0.0.1:9/service/ --captcha 2468 -- \
  "FAILED  the version check passes and the login menu's buttons are enabled: the service's call system/version failed: the connection was refused"

# A service that takes the connection and never answers: the call's own 20 s time-out ends it.
perl -MIO::Socket::INET -e '
  my $server = IO::Socket::INET->new(LocalAddr => "127.0.0.1", LocalPort => 0, Listen => 16) or die "no socket";
  $| = 1;
  print $server->sockport, "\n";
  my @held;
  while (my $client = $server->accept) { push @held, $client; }' >"$folder/mute.port" &
mute_pid=$!
for _ in $(seq 1 50); do [ -s "$folder/mute.port" ] && break; sleep 0.1; done
run "silent service" 35 1 -- --writable "$folder/silent" --service "http://127.0.0.1:$(cat "$folder/mute.port")/service/" \
  --captcha 2468 -- "the service's call system/version failed: it timed out without an answer"
kill "$mute_pid" 2>/dev/null; wait "$mute_pid" 2>/dev/null; mute_pid=""

start_simulator sim1.out --round-scale 0.2

# New accounts of the default seed cannot be the house: the refusal's box ends the step.
run "house without coins" 30 1 -- --house --writable "$folder/poor" --service "$service" --captcha 2468 -- \
  "FAILED  the game server makes the player the house (at once, or with the next round): the message box came up instead: [Thông báo] \"Bạn cần ít nhất 1.000.000 Xu để làm cái.\""

fault "stopped in the lobby" "scene   HomeScene (HOME_SCENE)" 15 -- --tour --writable "$folder/one" --service "$service" \
  --captcha 2468 -- "the lobby scene is gone: the connection to the game server was lost, and the game went to the MENU_SCENE" \
  "the service's call"

# The same ports again, with a service that has forgotten the folder's account.
start_simulator sim2.out --round-scale 0.2 --port "$game_port" --service-port "$service_port"
run "restarted simulator" 30 0 -- --stop-at lobby --writable "$folder/one" --service "$service" --captcha 2468 -- \
  "is unknown to the running service" "signed up again on the running service" "done    the session reached lobby"

fault "stopped at the table" "round   phase 2," 15 -- --writable "$folder/one" --service "$service" --captcha 2468 -- \
  "the table scene is gone: the connection to the game server was lost, and the game went to the MENU_SCENE" \
  "the service's call"

# Accounts that can be the house, and a house removed after each round.
mkdir -p "$folder/seed"
sed 's/"newUser": {"coin": [0-9]*/"newUser": {"coin": 2000000/' "$seed" >"$folder/seed/service.json"
ln -s "$(cd "$(dirname "$seed")" && pwd)/data" "$folder/seed/data"
start_simulator sim3.out --seed "$folder/seed/service.json" --round-scale 0.2 --house-rounds 1

run "buyer without a house" 60 1 -- --take-door 4 --writable "$folder/buyer" --service "$service" --captcha 2468 -- \
  "the table has no house this round, so there is no door sale"

run "house removed after its rounds" 120 0 -- --house --rounds 2 --writable "$folder/house" --service "$service" \
  --captcha 2468 -- \
  "house   the game server removed the player as the house: \"Bạn bị kích khỏi nhà cái vì quá lượt.\"; it registers again" \
  "house   the player is the house of the table again" "rounds  round 2 of 2: balance" "done    the session reached round"

exit "$status"
