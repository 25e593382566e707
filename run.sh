#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it; flags go to velmo (./run.sh --lang zh).
# The game is built first so play starts sooner; the tests and benchmarks then build in the
# background while it runs (log: build/run-rest.log). Without a display velmo says how to play
# headless and exits.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target velmo
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  exec build/app/velmo "$@"
fi
echo "run.sh: the tests and benchmarks build in the background meanwhile (log: build/run-rest.log)"
nice cmake --build --preset default >build/run-rest.log 2>&1 &
rest=$!
code=0
build/app/velmo "$@" || code=$?
if kill -0 "$rest" 2>/dev/null; then
  echo "run.sh: waiting for the tests and benchmarks to finish building (Ctrl-C stops it; the next build goes on)"
fi
wait "$rest" || echo "run.sh: the tests and benchmarks did not build; see build/run-rest.log"
exit "$code"
