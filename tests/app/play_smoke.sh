#!/usr/bin/env bash
# Three sessions of tolvane-play on one fresh writable folder: the first registers a new account
# and stops in the lobby, the second logs in from the saved login by itself and tours the lobby's
# screens (changing the password and the avatar, claiming the gifts, topping up a card,
# exchanging a reward and cancelling it), the third logs in by itself with the new password,
# joins a table and plays its first round; a fourth says a line in the table's chat and a
# fifth plays three rounds.
set -uo pipefail

play="$1"
folder="$(mktemp -d "${TMPDIR:-/tmp}/tolvane-play-smoke-XXXXXX")"
trap 'rm -rf "$folder"' EXIT
status=0

# run NAME ARGS...: runs the session, keeps its transcript in $out, fails on a non-zero exit.
run() {
  local name="$1"
  shift
  out="$("$play" --fast --writable "$folder" "$@" 2>&1)"
  local code=$?
  echo "=== $name (exit $code)"
  echo "$out"
  if [ "$code" -ne 0 ]; then
    echo "FAIL: $name exited with $code"
    status=1
  fi
}

expect() {
  if ! grep -qF -- "$1" <<<"$out"; then
    echo "FAIL: the transcript lacks: $1"
    status=1
  fi
}

refuse() {
  if grep -qF -- "$1" <<<"$out"; then
    echo "FAIL: the transcript has: $1"
    status=1
  fi
}

run "first run" --stop-at lobby
expect "no saved login: a new account will be registered"
expect "scene   SplashScene (SPLASH_SCENE)"
expect "scene   MenuScene (MENU_SCENE)"
expect "do      tap MENU_LAYER/btnRegister"
expect "module  + MENU_REGISTER_LAYER"
expect "step    the service signs the account up and the phone activation screen shows"
expect "module  + MENU_LOGIN_GAME_SERVER"
expect "scene   HomeScene (HOME_SCENE)"
expect "text    LOBBY_TOP_CONTROL/TopBackGround/DisplayNameText"
expect "step    the lobby shows its promotions"
expect "step    the room list shows its tiles"
expect "step    the lobby is usable again after the tap on a bottom-bar button"
expect "step    the lobby is usable again after the tap on a header button"
expect "done    the session reached lobby"
refuse "FAILED"
refuse "missing layout"
refuse "missing image"
refuse "no sprite frame"
refuse "HTTP 404"

run "tour" --tour
expect "saved login: account"
for screen in "settings" "password" "account details" "mail" "announcements" "leaderboard" \
  "other games" "help" "invite" "vip code chat" "refund" "feed crab" "daily lucky" "super sunday" \
  "profile" "rewards" "gold hour" "receive gold" "coin shop" "top-up promotions" "level reward" \
  "reward exchange" "vip user"; do
  expect "step    $screen: the screen shows, its load done (blocker gone)"
  expect "step    $screen: the lobby is usable again (bars shown, blocker gone)"
done
expect "step    settings: both switches changed and the settings store holds them"
expect "step    password: the saved login holds the new password, protected"
expect "step    account details: the user record and the lobby header show the details"
expect "step    mail: the message opens, its unread dot goes and the badge drops by one"
expect "step    announcements: entry 12's detail shows"
expect "step    leaderboard: tab ButtonLevel is selected and its rows show"
expect "step    help: tab ButtonHD shows ListviewHD"
# Every event hub opens each of its tabs, which load, and Back returns to the hub.
for hub in "vip code chat" "refund" "feed crab" "daily lucky" "super sunday"; do
  for tab in ButtonRule ButtonAwardList; do
    expect "step    $hub: tab $tab loads and fills"
    expect "step    $hub: tab $tab's Back shows the hub again"
  done
  for tab in ButtonManageVipCode ButtonReward; do
    expect "step    $hub: tab $tab loads (the player's own rows)"
    expect "step    $hub: tab $tab's Back shows the hub again"
  done
done
expect "step    vip code chat: tab ButtonHistory's Back shows the hub again"
expect "step    profile: tab ButtonHistoryTrade shows HistoryPanel"
expect "step    profile: the picked photo shows, is uploaded and becomes the avatar"
# The pages the profile opens load there too and give the profile back.
expect "step    profile: the shop opens over the hidden profile with its tabs and cards"
expect "step    profile: the top-up history lists the account's top-ups"
expect "step    profile: the exchange opens on its history"
expect "see     \"NẠP THẺ LẦN ĐẦU\": "
expect "step    invite: the service takes the invitation"
expect "step    rewards: the reward is credited and the header balance changes"
expect "step    gold hour: the claim is credited and the header shows the new balance"
expect "step    receive gold: the claim is credited and the header shows the new balance"
# The coin shop's tabs each list their cards or store products, a seeded card tops up and shows
# in the history, and a card report is taken; the promotion's buy button leads to the shop.
for tab in ButtonMobifone ButtonVinaphone ButtonViettel ButtonBIT; do
  expect "step    coin shop: tab $tab is selected and its list has come in"
done
expect "see     tab \"Google Play\": 3 rows"
expect "step    coin shop: the coins are credited and the header shows the new balance"
expect "step    coin shop: the top-up history lists the card just topped up"
expect "step    coin shop: the service takes the report"
# The card's code and serial are typed and listed, but never printed.
expect "do      type \"************\" into CARD_INPUT_LAYER/CardPass/TextField"
refuse "500000000001"
refuse "10000000001"
expect "step    coin shop: the store's payment is checked and credited"
expect "step    top-up promotions: the promotion's rules show under its title"
expect "step    top-up promotions: the buy button opens the coin shop in the promotion's place"
expect "step    level reward: the rewards list by level"
for tab in ButtonItem ButtonHistory ButtonCard; do
  expect "step    reward exchange: tab $tab is selected and its list has come in"
done
expect "step    reward exchange: the card's value is charged and the header shows it"
expect "step    reward exchange: the coins come back and the history no longer offers the cancel"
expect "step    vip user: section 1 opens and every other section is closed"
expect "step    vip user: section 2 opens and every other section is closed"
# The quit question comes once, from the header's button: a screen closed with the back key takes
# one press, never a second one that would raise the question again.
quits="$(grep -c 'box     .*Quý khách có muốn thoát' <<<"$out")"
if [ "$quits" -ne 1 ]; then
  echo "FAIL: the quit question came up $quits times, not once"
  status=1
fi
expect "done    the tour of the lobby's screens is complete"
refuse "FAILED"
refuse "missing layout"
refuse "missing image"
# The tour may still log a frame no sheet holds: the announcements' "NEW" mark.
refuse "HTTP 404"

run "second run"
expect "saved login: account"
expect "signed up again on the fresh service"
expect "step    the version check passes and the saved login signs in by itself"
expect "scene   HomeScene (HOME_SCENE)"
expect "do      choose the tile on show"
expect "step    the game server lets the player in and the lobby hands over to the table scene"
# The session goes on at the table and watches its first round to the result.
expect "round   phase 2, banner"
expect "round   countdown 25"
expect "round   countdown 5"
expect "round   phase 9, banner \"Mở bát\""
expect "round   roll "
expect "round   statistics 1:"
expect "round   phase 12, banner \"Vui lòng đợi ván mới\""
# It sits, bets on a door, a pair and over a door's limit, and is paid what the game server holds.
expect "table   seated at seat "
expect "table   bet on a single door: 1.000 on door 4"
expect "table   bet on a pair: 2.000 on the pair Nai and Bau"
expect "table   bet over the door's limit: 1.000 then 5.000 on door 6"
expect "table   bets on the doors: door 1 1.000, door 2 1.000, door 4 1.000, door 6 5.000, door 6 cut to its limit 5.000"
expect "table   result: money gain "
# The money moved, so the floating result showed with the settlement (it is gone by the result).
refuse "no floating result"
expect "rounds  round 1 of 1: balance "
expect "done    the session reached round"
refuse "not known here"
refuse "leaves out"
refuse "MENU_REGISTER_LAYER"
refuse "FAILED"
refuse "missing layout"
refuse "missing image"
refuse "no sprite frame"
refuse "HTTP 404"

run "chat" --stop-at table --chat "Xin chào cả bàn"
expect "step    the chat screen shows the room's lines"
expect "chat    "
expect "(me): \"Xin chào cả bàn\""
expect "step    the chat screen closes"
expect "done    the session reached table"
refuse "FAILED"
refuse "missing image"
refuse "no sprite frame"

run "rounds" --rounds 3
for round in 1 2 3; do
  expect "rounds  round $round of 3: balance "
done
expect "done    the session reached round"
refuse "FAILED"
refuse "no sprite frame"

# A writable folder that cannot be used fails the run at once.
blocked="$folder/blocked"
touch "$blocked"
out="$("$play" --fast --writable "$blocked/sub" 2>&1)"
code=$?
echo "=== unusable folder (exit $code)"
echo "$out"
if [ "$code" -ne 1 ]; then
  echo "FAIL: an unusable folder exited with $code, not 1"
  status=1
fi
expect "FAILED  step \"the device's writable folder can be used\""

exit "$status"
