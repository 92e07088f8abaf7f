#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer with
# float-cast-overflow) in build/fuzz, replays every past crash of each target (tests/fuzz/crashes),
# then fuzzes it for SECONDS from its seeds (tests/fuzz/corpus, and the shipped assets or the test
# scenarios it reads). Inputs that reach new code are kept in build/fuzz/corpus/TARGET; a crash is
# written to build/fuzz/crashes/TARGET and fails the run (once mended, copy it to tests/fuzz/crashes).
#
#   tools/fuzz.sh [SECONDS] [TARGET...]    SECONDS per target (default 5); TARGET: scene settings
#                                          materials gltf image scenario prefs replay ghost options
#                                          (default: all)
# LONGHAUL_FUZZ_FRESH=1 starts each target from its seeds alone (./test does, to stay bounded).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-5}
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(scene settings materials gltf image scenario prefs replay ghost options)
jobs=${LONGHAUL_JOBS:-$(nproc)}

CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
  -DLONGHAUL_FUZZ=ON -DLONGHAUL_TESTS=OFF -DLONGHAUL_BENCH=OFF > /dev/null
cmake --build build/fuzz -j "$jobs" --target "${targets[@]/#/fuzz_}"

# Seeds beyond tests/fuzz/corpus: the game's own files of that kind.
extra_seeds() {
  case $1 in
    scene) echo assets/scenes assets/prefabs ;;
    scenario) echo tests/scenarios ;;
    *) ;;
  esac
}
dictionary() {
  case $1 in
    scene | settings | materials | options) echo tests/fuzz/json.dict ;;
    *) echo "tests/fuzz/$1.dict" ;;
  esac
}

# Scratch files of the targets (scenario data folders, store copies) in memory where possible.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:allocator_may_return_null=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

failed=()
for t in "${targets[@]}"; do
  exe=build/fuzz/fuzz_$t
  work=build/fuzz/corpus/$t
  crashes=build/fuzz/crashes/$t
  [ "${LONGHAUL_FUZZ_FRESH:-0}" = 1 ] && rm -rf "$work"
  mkdir -p "$work" "$crashes"
  log=build/fuzz/fuzz_$t.log
  ok=1
  shopt -s nullglob
  past=(tests/fuzz/crashes/"$t"/*)
  shopt -u nullglob
  if [ ${#past[@]} -gt 0 ] && ! "$exe" "${past[@]}" > "$log" 2>&1; then
    echo "fuzz_$t: a past crash fails again (see $log)"
    ok=0
  fi
  # shellcheck disable=SC2046  # the extra seed folders are words
  if [ $ok = 1 ] && ! "$exe" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -print_final_stats=1 \
        -dict="$(dictionary "$t")" -artifact_prefix="$crashes/" "$work" "tests/fuzz/corpus/$t" \
        $(extra_seeds "$t") >> "$log" 2>&1; then
    echo "fuzz_$t: FAILED (see $log and $crashes)"
    ok=0
  fi
  if [ $ok = 1 ]; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    echo "fuzz_$t: clean, ${#past[@]} past crashes replayed, ${runs:-?} runs in ${seconds} s (${rate:-?}/s)"
  else
    failed+=("$t")
    tail -n 40 "$log"
  fi
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzz targets failed: ${failed[*]}"; exit 1; }
