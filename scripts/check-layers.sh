#!/usr/bin/env bash
# Checks what the libraries of src/CMakeLists.txt cannot: each level of src/ is a
# library that gets the headers of the levels below it only (util, then model
# and net, then framework and bridge, then shells, then the screens: login,
# lobby, lobby/features, lobby/events, shop, table, then the registry), so an
# include by an area's path that goes up fails the build. Left to this script:
#   - platform/ includes nothing of src/ or sim/, and src/ nothing of sim/;
#   - every file of src/ lies in a known area (a folder of no area is in no
#     library, and would not be built at all);
#   - no include climbs with ".." into a higher area (such a path is found
#     beside the including file, past the libraries' include folders).
# Usage: check-layers.sh [ROOT]   (default: the checkout this script is in)
#        check-layers.sh --self-test
set -euo pipefail

# The helpers below answer in a variable instead of on standard output: a
# command substitution per include would fork thousands of times.

# Level of each src/ area in LEVEL ("" for no area); an area may include its
# own level and those below.
level_of() {
  case "$1" in
    util) LEVEL=0 ;;
    model | net) LEVEL=1 ;;
    framework | bridge) LEVEL=2 ;;
    shells) LEVEL=3 ;;
    login | lobby | lobby/features | lobby/events | shop | table) LEVEL=4 ;;
    registry) LEVEL=5 ;;
    *) LEVEL="" ;;
  esac
}

# The src/ area of a path below src/ in AREA ("lobby/features/X.h" -> lobby/features).
area_of_src_path() {
  local path="$1" rest second
  AREA=""
  [[ "$path" == */* ]] || return 0
  rest="${path#*/}"
  second="${rest%%/*}"
  if [[ "${path%%/*}" == lobby && "$rest" == */* && ( "$second" == features || "$second" == events ) ]]; then
    AREA="lobby/$second"
  else
    AREA="${path%%/*}"
  fi
}

# "a/./b/../c" as "a/c" in NORM.
normalise() {
  local IFS=/ part
  local -a out=()
  for part in $1; do
    case "$part" in
      "" | .) ;;
      ..) [[ ${#out[@]} -gt 0 ]] && unset 'out[${#out[@]}-1]' ;;
      *) out+=("$part") ;;
    esac
  done
  NORM="${out[*]}"
}

# What an include names, in RESOLVED, as a path from the root: "src/...",
# "sim/...", "platform/...", or "other" (a system or third-party header).
resolve() {
  local root="$1" from="$2" target="$3"
  normalise "${from%/*}/$target"
  if [[ -e "$root/$NORM" ]]; then RESOLVED="$NORM"; return 0; fi
  if [[ "$target" == src/* || "$target" == sim/* || "$target" == platform/* ]]; then
    normalise "$target"
    RESOLVED="$NORM"
    return 0
  fi
  RESOLVED=other
  [[ "$target" == */* ]] || return 0
  case "${target%%/*}" in
    engine | sfs | android) RESOLVED="platform/$target" ;;
    service | gameserver) RESOLVED="sim/$target" ;;
    *)
      area_of_src_path "$target"
      level_of "$AREA"
      if [[ -n "$LEVEL" ]]; then RESOLVED="src/$target"; fi
      ;;
  esac
}

check() {
  local root="$1" failures=0 file line text target resolved from_area to_area from_level to_level
  local include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]+)[">]'
  while IFS= read -r hit; do
    file="${hit%%:*}"
    hit="${hit#*:}"
    line="${hit%%:*}"
    text="${hit#*:}"
    [[ "$text" =~ $include_re ]] || continue
    target="${BASH_REMATCH[1]}"
    resolve "$root" "$file" "$target"
    resolved="$RESOLVED"
    case "$file" in
      platform/*)
        if [[ "$resolved" == src/* || "$resolved" == sim/* ]]; then
          echo "$file:$line: platform/ includes ${resolved%%/*}/: $target"
          failures=$((failures + 1))
        fi
        ;;
      src/*)
        if [[ "$resolved" == sim/* ]]; then
          echo "$file:$line: src/ includes sim/: $target"
          failures=$((failures + 1))
          continue
        fi
        [[ "$resolved" == src/* ]] || continue
        area_of_src_path "${file#src/}"
        from_area="$AREA"
        level_of "$from_area"
        from_level="$LEVEL"
        area_of_src_path "${resolved#src/}"
        to_area="$AREA"
        level_of "$to_area"
        to_level="$LEVEL"
        if [[ -z "$from_level" ]]; then
          echo "$file:$line: $from_area is not a known area of src/"
          failures=$((failures + 1))
        elif [[ -z "$to_level" ]]; then
          echo "$file:$line: includes $target, outside every known area of src/"
          failures=$((failures + 1))
        elif [[ "$target" == *..* ]] && ((to_level > from_level)); then
          # By an area's own path the build refuses it; a path climbing out of the
          # including file's folder is found beside the file, past the libraries.
          echo "$file:$line: $from_area may not include $to_area: $target"
          failures=$((failures + 1))
        fi
        ;;
    esac
  done < <(cd "$root" && grep -rnE --include='*.h' --include='*.cpp' \
             '^[[:space:]]*#[[:space:]]*include' src platform 2>/dev/null | LC_ALL=C sort)
  if ((failures > 0)); then
    echo "check-layers: $failures include(s) go the wrong way" >&2
    return 1
  fi
  return 0
}

self_test() {
  local tmp status=0 out
  tmp="$(mktemp -d)"
  trap 'rm -rf "$tmp"' RETURN
  mkdir -p "$tmp"/src/{util,net,model,framework,shells,login,lobby/features,registry} \
           "$tmp"/platform/engine/base "$tmp"/sim/service
  touch "$tmp"/src/util/Text.h "$tmp"/src/net/Service.h "$tmp"/src/model/User.h \
        "$tmp"/src/framework/Popup.h "$tmp"/src/shells/Screen.h "$tmp"/src/login/Menu.h \
        "$tmp"/src/lobby/features/Mail.h \
        "$tmp"/platform/engine/base/Ref.h "$tmp"/sim/service/Store.h
  # Allowed: downwards, sideways, the platform, the registry, system headers.
  printf '#include "util/Text.h"\n#include "model/User.h"\n#include "engine/base/Ref.h"\n#include <string>\n' \
    > "$tmp"/src/net/Service.cpp
  printf '#include "Service.h"\n' > "$tmp"/src/net/Other.cpp
  printf '#include "lobby/features/Mail.h"\n#include "net/Service.h"\n' > "$tmp"/src/login/Menu.cpp
  printf '#include "framework/Popup.h"\n' > "$tmp"/src/shells/Screen.cpp
  printf '#include "shells/Screen.h"\n' > "$tmp"/src/lobby/features/Mail.cpp
  printf '#include "login/Menu.h"\n' > "$tmp"/src/registry/ModuleIdDefine.cpp
  # An area's own path going up is the build's to refuse, not this script's.
  printf '#include "login/Menu.h"\n' > "$tmp"/src/framework/Up.cpp
  printf '#include "../shells/Screen.h"\n' > "$tmp"/src/lobby/Near.cpp
  printf '#include "engine/base/Ref.h"\n#include "Ref.h"\n' > "$tmp"/platform/engine/base/Ref.cpp
  if ! out="$(check "$tmp")"; then
    echo "self-test: a clean tree was refused:" >&2
    echo "$out" >&2
    return 1
  fi

  # Each of these must be caught, by file and line.
  printf '#include <string>\n#include "../framework/Popup.h"\n' > "$tmp"/src/net/Bad.cpp
  printf '#include "../login/Menu.h"\n' > "$tmp"/src/framework/Bad.cpp
  mkdir -p "$tmp"/src/misc && printf '#include "util/Text.h"\n' > "$tmp"/src/misc/Bad.cpp
  printf '#include "../lobby/features/Mail.h"\n' > "$tmp"/src/util/Bad.h
  printf '#include "service/Store.h"\n' > "$tmp"/src/model/Bad.cpp
  printf '#include "./../login/Menu.h"\n' > "$tmp"/src/shells/Bad.cpp
  printf '#include "net/Service.h"\n' > "$tmp"/platform/engine/base/Bad.cpp
  printf '#include "../../../sim/service/Store.h"\n' > "$tmp"/platform/engine/base/Bad2.cpp
  out="$(check "$tmp" 2>/dev/null)" && status=0 || status=$?
  local expected=(
    "platform/engine/base/Bad.cpp:1:"
    "platform/engine/base/Bad2.cpp:1:"
    "src/framework/Bad.cpp:1:"
    "src/misc/Bad.cpp:1:"
    "src/model/Bad.cpp:1:"
    "src/net/Bad.cpp:2:"
    "src/shells/Bad.cpp:1:"
    "src/util/Bad.h:1:"
  )
  if ((status == 0)); then
    echo "self-test: wrong includes were let through" >&2
    return 1
  fi
  local e
  for e in "${expected[@]}"; do
    if ! grep -qF "$e" <<<"$out"; then
      echo "self-test: not reported: $e" >&2
      echo "$out" >&2
      return 1
    fi
  done
  if [[ "$(grep -c . <<<"$out")" -ne ${#expected[@]} ]]; then
    echo "self-test: more reported than planted:" >&2
    echo "$out" >&2
    return 1
  fi
  echo "check-layers self-test: passed"
}

if [[ "${1:-}" == --self-test ]]; then
  self_test
else
  check "${1:-$(cd "$(dirname "$0")/.." && pwd)}"
  echo "check-layers: every include goes the right way"
fi
