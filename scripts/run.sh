#!/usr/bin/env bash
# Builds Brel and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBREL_TESTS=OFF
cmake --build build/release
exec build/release/brel "$@"
