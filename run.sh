#!/usr/bin/env bash
# Installs what is missing, builds the optimised tree and starts the game. Flags go to velmo.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default
exec build/app/velmo "$@"
