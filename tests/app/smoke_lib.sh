# What the runner's smoke scripts share; sourced by them. They set $simulator
# (tolvane-gameserver-sim), $folder and $status.

# start_simulator NAME ARGS...: starts the simulator with these options (its output in
# $folder/NAME), sets $sim_pid, $service, $service_port and $game_port, or ends the script.
start_simulator() {
  local out="$folder/$1"
  shift
  "$simulator" --captcha 2468 "$@" >"$out" 2>&1 &
  sim_pid=$!
  service=""
  for _ in $(seq 1 200); do
    service="$(sed -n 's/^service //p' "$out")"
    if [ -n "$service" ] && grep -q '^game server ' "$out"; then break; fi
    service=""
    if ! kill -0 "$sim_pid" 2>/dev/null; then break; fi
    sleep 0.1
  done
  cat "$out"
  if [ -z "$service" ]; then
    echo "FAIL: tolvane-gameserver-sim printed no addresses"
    exit 1
  fi
  service_port="$(sed -n 's#^service http://127.0.0.1:\([0-9]*\)/.*#\1#p' "$out")"
  game_port="$(sed -n 's/^game server 127.0.0.1://p' "$out")"
}

# expect_lines NAME FILE LINE...: the transcript FILE holds every LINE; sets $status when not.
expect_lines() {
  local name="$1" file="$2"
  shift 2
  for line in "$@"; do
    if ! grep -qF -- "$line" "$file"; then
      echo "FAIL: $name lacks: $line"
      status=1
    fi
  done
}
