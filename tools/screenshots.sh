#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Retakes the screenshots in docs/screenshots/ that scenarios in tools/screenshots/ script: each
# scenario plays the game in a window (on a virtual X display when there is none) with the
# autopilot driving, and writes its pictures into the output folder. Frames between pictures are
# run but not drawn, so a whole level's drive takes seconds even on software GL.
#
#   tools/screenshots.sh [--build DIR] [--out DIR] [SCENARIO...]
#
# DIR defaults: build/check-release (a Release build of longhaul), docs/screenshots. Without
# scenarios every one in tools/screenshots/ runs; driving-display-small runs at 800x450, the rest
# at 1280x720. Look at every picture before committing it.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/check-release"
out="$root/docs/screenshots"
scenarios=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$(realpath "$2"); shift 2 ;;
    --out) out=$(realpath "$2"); shift 2 ;;
    -h|--help) sed -n '3,13p' "$0"; exit 0 ;;
    *) scenarios+=("$(realpath "$1")"); shift ;;
  esac
done
[ ${#scenarios[@]} -gt 0 ] || scenarios=("$root"/tools/screenshots/*.scn)
game="$build/longhaul"
[ -x "$game" ] || { echo "screenshots.sh: no game at $game (build it, or --build DIR)" >&2; exit 1; }
mkdir -p "$out"

# Runs the game's scenario runner in a window of size $1 on the scenarios that follow.
run() {
  local size=$1; shift
  local cmd=("$game" --assets "$root/assets" --size "$size" --autopilot --scenario "$@")
  if [ -z "${DISPLAY:-}" ]; then
    cmd=(xvfb-run -a -s "-screen 0 ${size}x24" "${cmd[@]}")
  fi
  (cd "$out" && SDL_AUDIODRIVER=dummy "${cmd[@]}")
}

big=() small=()
for s in "${scenarios[@]}"; do
  case "$(basename "$s")" in
    driving-display-small.scn) small+=("$s") ;;
    *) big+=("$s") ;;
  esac
done
status=0
[ ${#big[@]} -eq 0 ] || run 1280x720 "${big[@]}" || status=1
[ ${#small[@]} -eq 0 ] || run 800x450 "${small[@]}" || status=1
exit $status
