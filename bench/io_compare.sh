#!/usr/bin/env bash
# The store, the log and scene loading of two builds side by side (A = the first build, B = the
# second), in alternating rounds (A B A B ...), medians printed:
#   syncs and log: a 20-level burger autoplay under strace: fdatasync/fsync calls, log lines and bytes;
#   benchmarks:    bench_store_bench (10,000-key store open against a bare SQLite open) and
#                  bench_load_bench (scene loads against the JSON parse of their files).
# Usage: bench/io_compare.sh BUILD_A BUILD_B [ROUNDS]   (needs strace; ROUNDS defaults to 3)
set -euo pipefail
a=${1:?usage: io_compare.sh BUILD_A BUILD_B [ROUNDS]}
b=${2:?usage: io_compare.sh BUILD_A BUILD_B [ROUNDS]}
rounds=${3:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# One autoplay: "syncs lines bytes" into $work/<tag>.play
autoplay() {
  local tag=$1 build=$2 data
  data=$(mktemp -d -p "$work")
  strace -f -c -e trace=fdatasync,fsync -o "$data/strace" "$build/app/velmo" --autoplay 20 --seed 7 \
    --data-dir "$data" >/dev/null 2>&1
  local syncs
  syncs=$(awk '$NF == "fdatasync" || $NF == "fsync" {n += $4} END {print n + 0}' "$data/strace")
  echo "$syncs $(wc -l <"$data/velmo.log") $(wc -c <"$data/velmo.log")" >>"$work/$tag.play"
}

# One round of a benchmark program: "name cpu_time" lines into $work/<tag>.bench
bench() {
  local tag=$1 build=$2
  for prog in bench_store_bench bench_load_bench; do
    "$build/bench/$prog" --benchmark_filter='10k|SceneLoad|JsonParse' --benchmark_format=csv 2>/dev/null |
      awk -F, 'NR > 1 {gsub(/"/, "", $1); print $1 "[" $5 "]", $4}' >>"$work/$tag.bench"
  done
}

for ((r = 0; r < rounds; r++)); do
  autoplay A "$a"
  autoplay B "$b"
  bench A "$a"
  bench B "$b"
done

echo "20-level autoplay (median of $rounds):   A        B"
for col in 1 2 3; do
  name=$(echo "fdatasync+fsync log-lines log-bytes" | cut -d' ' -f$col)
  printf '  %-16s %12s %12s\n' "$name" "$(cut -d' ' -f$col "$work/A.play" | median)" \
    "$(cut -d' ' -f$col "$work/B.play" | median)"
done
echo "benchmarks, CPU time per iteration (median of $rounds rounds):"
for name in $(awk '{print $1}' "$work/A.bench" | sort -u); do
  printf '  %-42s %12s %12s\n' "$name" "$(awk -v n="$name" '$1 == n {print $2}' "$work/A.bench" | median)" \
    "$(awk -v n="$name" '$1 == n {print $2}' "$work/B.bench" | median)"
done
