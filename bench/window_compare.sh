#!/usr/bin/env bash
# Whole-process comparisons of the window runtime with bare SDL2 programs doing the same work, run in
# turn (A B A B ...) under one display, medians printed:
#   start-up: `velmo --frames 1` (boot, first scene, window, first frame drawn, quit step) against
#             bare_start_window (open a window, present one frame);
#   idle:     velmo showing its first scene unchanged for 300 frames at 60 fps, against
#             bare_redraw_loop redrawing one full-screen picture every frame for as long (CPU time).
# Usage: bench/window_compare.sh BUILD_DIR [RUNS]   (starts Xvfb :99 when DISPLAY is not set)
# The velmo binary must run the window runner for plain `velmo` (RunWindow in app/main.cpp).
set -euo pipefail
build=${1:?usage: window_compare.sh BUILD_DIR [RUNS]}
runs=${2:-7}
velmo=$build/app/velmo
data=$(mktemp -d)
trap 'rm -rf "$data"; [[ -n "${xvfb:-}" ]] && kill "$xvfb"' EXIT
if [[ -z "${DISPLAY:-}" ]]; then
  Xvfb :99 -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=:99
  sleep 1
fi

# One run: prints "wall_seconds cpu_seconds".
measure() {
  /usr/bin/time -f "%e %U %S" -o "$data/t" "$@" >/dev/null 2>&1 || true
  awk '{printf "%.3f %.3f\n", $1, $2 + $3}' "$data/t"
}
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

compare() {
  local name=$1 col=$2; shift 2
  local -a a b
  IFS='|' read -r -a parts <<<"$*"
  : >"$data/a"; : >"$data/b"
  for ((i = 0; i < runs; i++)); do
    measure ${parts[0]} >>"$data/a"
    measure ${parts[1]} >>"$data/b"
  done
  local ma mb
  ma=$(cut -d' ' -f"$col" "$data/a" | median)
  mb=$(cut -d' ' -f"$col" "$data/b" | median)
  echo "$name: velmo $ma s, bare $mb s, ratio $(awk -v a="$ma" -v b="$mb" 'BEGIN {printf "%.2f", a / b}')"
}

# The same picture for the idle yardstick: velmo's own first frame, drawn offscreen.
"$velmo" --data-dir "$data/d" --screenshot "$data/menu.png" >/dev/null 2>&1
compare "start-up (wall)" 1 "$velmo --data-dir $data/d --frames 1|$build/bench/bare_start_window"
compare "idle 5 s (cpu)" 2 "$velmo --data-dir $data/d --frames 300|$build/bench/bare_redraw_loop $data/menu.png 5"
