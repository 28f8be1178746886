#!/usr/bin/env bash
# Builds the program and its resource files into build/release.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBREL_TESTS=OFF
cmake --build build/release
