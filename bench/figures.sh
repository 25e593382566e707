#!/usr/bin/env bash
# Every figure of bench/README.md in one run: the drawing benchmarks, then the window comparisons
# (which start Xvfb on a free display when DISPLAY is unset). Usage: bench/figures.sh BUILD_DIR [RUNS]
set -euo pipefail
build=${1:?usage: figures.sh BUILD_DIR [RUNS]}
runs=${2:-7}
here=$(dirname "$0")
agg=(--benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true)
echo "== a GamePlay frame mid-level"
"$build/bench/bench_play_bench" "${agg[@]}"
echo "== the draw list as scenes grow"
"$build/bench/bench_render_bench" --benchmark_filter=DrawListItems "${agg[@]}"
echo "== offscreen paint against the bare sprite program (alternating rounds)"
"$build/bench/bench_render_bench" --benchmark_filter=500Sprites --benchmark_enable_random_interleaving=true "${agg[@]}"
echo "== in a window: start-up, idle, play, play-through memory"
"$here/window_compare.sh" "$build" "$runs"
