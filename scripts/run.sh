#!/usr/bin/env bash
# Builds Brel and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
exec build/release/brel "$@"
