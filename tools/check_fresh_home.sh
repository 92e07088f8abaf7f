#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A first start on a fresh account, as a new player has it: no XDG variables and an empty home.
# On a virtual display with a real window manager (openbox, which frames windows with a title bar),
# the game is started, its window moved and an option changed through the menus with the mouse;
# the player closes the window. The next start must find the option and open the window where it
# was left, frame and all; a maximised window must come back maximised. The autopilot's demo
# drive must leave the player's progress alone.
# Usage: tools/check_fresh_home.sh LONGHAUL_BINARY   (needs Xvfb, openbox, xdotool, wmctrl, xwininfo)
set -euo pipefail
bin=$(realpath "$1")
tmp=$(mktemp -d "${TMPDIR:-/tmp}/longhaul-fresh-XXXXXX")
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2> /dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  [ -f "$log" ] && tail -n 20 "$log" >&2
  exit 1
}

unset XDG_CONFIG_HOME XDG_STATE_HOME XDG_DATA_HOME XDG_CACHE_HOME LONGHAUL_ASSETS
export HOME=$tmp/home
mkdir "$HOME"
export SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
# Mesa, SDL and the X libraries keep allocations until exit: a sanitized build's leak report here
# would be theirs (the unit tests check the game's own).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
settings=$HOME/.config/longhaul/settings.json
log=$HOME/.local/state/longhaul/longhaul.log

# A display of our own (Xvfb picks a free number) and a window manager on it.
exec 3> "$tmp/display"
Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp > "$tmp/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
[ -s "$tmp/display" ] || fail "Xvfb did not start"
export DISPLAY=:$(head -n 1 "$tmp/display")
openbox > "$tmp/openbox.log" 2>&1 &
pids+=($!)
sleep 1

game=0
wid=
# Starts the game on the menu and waits for its window and its first drawn frame.
start() {
  local before
  before=$(grep -c 'first frame presented' "$log" 2> /dev/null || true)
  "$bin" --scene 1 --quiet > "$tmp/game.out" 2>&1 &
  game=$!
  pids+=($game)
  wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^Longhaul$' | head -n 1) || fail "no game window"
  for _ in $(seq 300); do
    [ "$(grep -c 'first frame presented' "$log" 2> /dev/null || true)" -gt "${before:-0}" ] && break
    sleep 0.1
  done
  sleep 1.5  # the menu settles (the banner, the house advert)
}
# Closes the window as the player does (the window manager's close) and waits for the game to end.
quit() {
  wmctrl -i -c "$wid"
  for _ in $(seq 200); do kill -0 "$game" 2> /dev/null || break; sleep 0.1; done
  kill -0 "$game" 2> /dev/null && fail "the game did not end when its window was closed"
  wait "$game" || fail "the game ended with status $?"
}
# The window's inner corner on the screen.
inner() { xwininfo -id "$wid" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x "," y}'; }
click() {
  xdotool mousemove --window "$wid" "$1" "$2" sleep 0.3 mousedown 1 sleep 0.2 mouseup 1
  sleep 0.5
}

# 1. The first start: the window moved by its frame, and TEXT SIZE one step up in OPTIONS.
start
[ ! -e "$settings" ] || fail "a settings file before the player set anything"
wmctrl -i -r "$wid" -e 0,101,100,-1,-1
sleep 1
moved=$(inner)
click 975 580   # OPTIONS, on the main menu at 1280x720
click 1104 361  # the TEXT SIZE row's >, the options laid out above the banner
quit
[ -f "$settings" ] || fail "no $settings after an option was changed"
python3 - "$settings" << 'PY' || fail "the option or the window's place is not in the settings: $(cat "$settings")"
import json, sys
s = json.load(open(sys.argv[1]))
sys.exit(0 if s["ui"]["textScale"] == 1.2 and s["window"]["position"] == "101,100" else 1)
PY

# 2. The next starts: the window opens where it was, with no creep, and the option is found:
# one more step of TEXT SIZE goes from LARGE to LARGEST (from the default it would reach LARGE).
for run in 1 2; do
  start
  [ "$(inner)" = "$moved" ] || fail "start $run opened the window at $(inner), not at $moved where it was left"
  quit
done
start
click 975 580
click 1104 361
quit
python3 - "$settings" << 'PY' || fail "the next start did not find the option: $(cat "$settings")"
import json, sys
sys.exit(0 if json.load(open(sys.argv[1]))["ui"]["textScale"] == 1.4 else 1)
PY

# 3. Maximised, it comes back maximised; restored, at its old size and place.
start
wmctrl -i -r "$wid" -b add,maximized_vert,maximized_horz
sleep 1
quit
start
xprop -id "$wid" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_HORZ || fail "the maximised window came back unmaximised"
wmctrl -i -r "$wid" -b remove,maximized_vert,maximized_horz
sleep 1
[ "$(inner)" = "$moved" ] || fail "restored from maximised at $(inner), not at $moved"
xwininfo -id "$wid" | grep -q 'Width: 1280' || fail "restored from maximised at another size"
quit

# 4. The autopilot's demo drive keeps its records to itself.
"$bin" --headless --level 1 --autopilot --quiet > "$tmp/demo.out" || fail "the demo drive failed: $(cat "$tmp/demo.out")"
data=$HOME/.local/share/longhaul
[ ! -e "$data/replays" ] || fail "the demo wrote replays into the player's data folder"
if [ -f "$data/prefs.db" ]; then
  python3 - "$data/prefs.db" << 'PY' || fail "the demo wrote the player's progress"
import sqlite3, sys
rows = dict(sqlite3.connect(sys.argv[1]).execute("SELECT key, value FROM prefs"))
sys.exit(1 if any(k in rows for k in ("Level2", "Stars1", "BestTime1")) else 0)
PY
fi
echo "fresh home check passed"
