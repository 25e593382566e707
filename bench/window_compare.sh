#!/usr/bin/env bash
# Whole-process comparisons of the game in a window with bare SDL2 programs doing the same work, run in
# turn (A B A B ...) under one display, medians printed:
#   start-up: `velmo --frames 1` (boot, first scene, window, first frame drawn, quit step) against
#             bare_start_window (open a window, present one frame), and the shared objects each loads;
#   idle:     velmo showing its first scene unchanged for 300 frames at 60 fps, against
#             bare_redraw_loop redrawing one full-screen picture every frame for as long (CPU time);
#   play:     bench_window_bench (hub 3 s, burger menu 3 s, a level in play 15 s) against
#             bare_redraw_loop for 15 s: frames a second and CPU a second in play, and the peak
#             memory of the whole process (the game's over its hub -> menu -> level play-through).
# Usage: bench/window_compare.sh BUILD_DIR [RUNS]   (starts Xvfb on a free display when DISPLAY is unset)
set -euo pipefail
build=${1:?usage: window_compare.sh BUILD_DIR [RUNS]}
runs=${2:-7}
velmo=$build/app/velmo
data=$(mktemp -d)
trap 'rm -rf "$data"; [[ -n "${xvfb:-}" ]] && kill "$xvfb"' EXIT
if [[ -z "${DISPLAY:-}" ]]; then
  n=99
  while [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]]; do n=$((n + 1)); done
  Xvfb :$n -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=:$n
  sleep 1
fi

# One run: prints "wall_seconds cpu_seconds peak_kb"; the command's stdout goes to $data/out.
measure() {
  /usr/bin/time -f "%e %U %S %M" -o "$data/t" "$@" >"$data/out" 2>/dev/null || true
  awk '{printf "%.3f %.3f %d\n", $1, $2 + $3, $4}' "$data/t"
}
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

compare() {
  local name=$1 col=$2; shift 2
  IFS='|' read -r -a parts <<<"$*"
  : >"$data/a"; : >"$data/b"
  for ((i = 0; i < runs; i++)); do
    measure ${parts[0]} >>"$data/a"
    measure ${parts[1]} >>"$data/b"
  done
  local ma mb
  ma=$(cut -d' ' -f"$col" "$data/a" | median)
  mb=$(cut -d' ' -f"$col" "$data/b" | median)
  echo "$name: velmo $ma, bare $mb, ratio $(ratio "$ma" "$mb")"
}

# The same picture for the idle and play yardsticks: velmo's own first frame, drawn offscreen.
"$velmo" --data-dir "$data/d" --screenshot "$data/menu.png" >/dev/null 2>&1
compare "start-up (wall s)" 1 "$velmo --data-dir $data/d --frames 1|$build/bench/bare_start_window"
# Shared objects the dynamic linker loaded over those runs (at start and by dlopen: Mesa's driver, the
# game's modules), the executable not counted. One run each: the count does not vary.
objects() { LD_DEBUG=files "$@" 2>&1 >/dev/null | grep -c 'generating link map' || true; }
echo "shared objects loaded (velmo --frames 1): velmo $(objects "$velmo" --data-dir "$data/d" --frames 1), bare $(objects "$build/bench/bare_start_window")"
compare "idle 5 s (cpu s)" 2 "$velmo --data-dir $data/d --frames 300|$build/bench/bare_redraw_loop $data/menu.png 5"

# Play: the benchmark prints fps=... cpu=...; the bare loop "fps F cpu C".
: >"$data/pa"; : >"$data/pb"
for ((i = 0; i < runs; i++)); do
  peak=$(measure "$build/bench/bench_window_bench" | cut -d' ' -f3)
  line=$(grep BM_WindowPlayThrough "$data/out" || true)
  fps=$(sed -n 's/.* fps=\([0-9.]*\).*/\1/p' <<<"$line")
  cpu=$(sed -n 's/.* cpu=\([0-9.]*\).*/\1/p' <<<"$line")
  echo "$fps $cpu $peak" >>"$data/pa"
  peak=$(measure "$build/bench/bare_redraw_loop" "$data/menu.png" 15 | cut -d' ' -f3)
  read -r _ fps _ cpu <"$data/out"
  echo "$fps $cpu $peak" >>"$data/pb"
done
for k in 1:"play (frames a second)" 2:"play (cpu s a second)" 3:"play-through peak memory (KB)"; do
  col=${k%%:*}
  ma=$(cut -d' ' -f"$col" "$data/pa" | median)
  mb=$(cut -d' ' -f"$col" "$data/pb" | median)
  echo "${k#*:}: velmo $ma, bare $mb, ratio $(ratio "$ma" "$mb")"
done
