#!/usr/bin/env bash
# Whole-process comparisons of the game in a window with bare SDL2 programs doing the same work, run in
# turn (A B A B ...) under one display, medians printed:
#   start-up: `velmo --frames 1` (boot, first scene, window, first frame drawn, quit step) against
#             bare_start_window (open a window, present one frame), and the shared objects each loads;
#   idle:     velmo showing its first scene unchanged for 300 frames at 60 fps, against
#             bare_redraw_loop redrawing one full-screen picture every frame for as long (CPU time);
#   play:     bench_window_bench's BM_WindowPlayThrough (hub 3 s, burger splash 1 s, menu 3 s, a
#             level in play 15 s) against bare_redraw_loop for 15 s: frames a second and CPU a second
#             in play, the peak memory of the whole process (the game's over its hub -> menu -> level
#             play-through), and the frames' median, p99 and longest (frame: from one frame's start
#             to the next one's; work: the frame's own part of it; see bench/window_bench.cpp);
#   bot:      BM_WindowBotLevel (the bot plays a whole level in the window) against bare_redraw_loop
#             for as long, BOT_RUNS rounds (default 3): the same frame figures.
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

# A counter of the benchmark's line ("name=value"), or a field of the bare loop's ("name value").
counter() { sed -n "s/.* $1=\([0-9.]*\).*/\1/p" <<<"$2"; }
field() { sed -n "s/.* $1 \([0-9.]*\).*/\1/p" <<<" $2"; }
frames=(frame_median_ms frame_p99_ms frame_max_ms work_median_ms work_p99_ms work_max_ms)

# Prints medians over the rounds: "name: velmo A, bare B, ratio A/B" for each column of $data/pa
# (velmo) and $data/pb (bare), named by the arguments.
report() {
  local col=1 name
  for name in "$@"; do
    ma=$(cut -d' ' -f"$col" "$data/pa" | median)
    mb=$(cut -d' ' -f"$col" "$data/pb" | median)
    echo "$name: velmo $ma, bare $mb, ratio $(ratio "$ma" "$mb")"
    col=$((col + 1))
  done
}

# Play: the benchmark prints fps=... cpu=... frame_median_ms=...; the bare loop "fps F cpu C frame_median_ms M ...".
: >"$data/pa"; : >"$data/pb"
for ((i = 0; i < runs; i++)); do
  peak=$(measure "$build/bench/bench_window_bench" --benchmark_filter=BM_WindowPlayThrough | cut -d' ' -f3)
  line=$(grep BM_WindowPlayThrough "$data/out" || true)
  row="$(counter fps "$line") $(counter cpu "$line") $peak"
  for f in "${frames[@]}"; do row+=" $(counter "$f" "$line")"; done
  echo "$row" >>"$data/pa"
  peak=$(measure "$build/bench/bare_redraw_loop" "$data/menu.png" 15 | cut -d' ' -f3)
  line=$(cat "$data/out")
  row="$(field fps "$line") $(field cpu "$line") $peak"
  for f in "${frames[@]}"; do row+=" $(field "$f" "$line")"; done
  echo "$row" >>"$data/pb"
done
report "play (frames a second)" "play (cpu s a second)" "play-through peak memory (KB)" \
  "play frame median (ms)" "play frame p99 (ms)" "play frame longest (ms)" \
  "play work median (ms)" "play work p99 (ms)" "play work longest (ms)"

# A whole level played by the bot, against the bare loop for as long.
: >"$data/pa"; : >"$data/pb"
for ((i = 0; i < ${BOT_RUNS:-3}; i++)); do
  measure "$build/bench/bench_window_bench" --benchmark_filter=BM_WindowBotLevel >/dev/null
  line=$(grep BM_WindowBotLevel "$data/out" || true)
  seconds=$(counter seconds "$line")
  row="$(counter fps "$line") $(counter cpu "$line")"
  for f in "${frames[@]}"; do row+=" $(counter "$f" "$line")"; done
  echo "$row" >>"$data/pa"
  measure "$build/bench/bare_redraw_loop" "$data/menu.png" "${seconds:-90}" >/dev/null
  line=$(cat "$data/out")
  row="$(field fps "$line") $(field cpu "$line")"
  for f in "${frames[@]}"; do row+=" $(field "$f" "$line")"; done
  echo "$row" >>"$data/pb"
done
report "bot level (frames a second)" "bot level (cpu s a second)" \
  "bot level frame median (ms)" "bot level frame p99 (ms)" "bot level frame longest (ms)" \
  "bot level work median (ms)" "bot level work p99 (ms)" "bot level work longest (ms)"
