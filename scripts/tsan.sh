#!/usr/bin/env bash
# Builds the sound mixer's thread tests under ThreadSanitizer and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBREL_TSAN=ON
cmake --build build/tsan
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}
ctest --test-dir build/tsan --output-on-failure -j "$(nproc)"
