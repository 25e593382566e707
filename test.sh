#!/usr/bin/env bash
# Installs what is missing, builds the optimised tree and runs every test through CTest, then builds the
# sanitizer tree (AddressSanitizer + UndefinedBehaviorSanitizer, the `asan` preset) and runs every test
# again there. Stops at the first failure.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default
ctest --preset default
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan
