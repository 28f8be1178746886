#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while (60 s by default).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
scripts/deps.sh
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBREL_FUZZ=ON
cmake --build build/fuzz
mapfile -t fuzzers < <(find build/fuzz/fuzz -maxdepth 1 -type f -executable -name '*_fuzz' | sort)
if [ ${#fuzzers[@]} -eq 0 ]; then
  echo "no fuzz targets"
  exit 0
fi
pids=()
for f in "${fuzzers[@]}"; do
  name=$(basename "$f")
  corpus="build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  seeds="fuzz/seeds/$name"
  [ -d "$seeds" ] || seeds=""
  "$f" -max_total_time="$seconds" -print_final_stats=1 "$corpus" $seeds >"build/fuzz/$name.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz $(basename "${fuzzers[$i]}"): nothing found"
  else
    echo "fuzz $(basename "${fuzzers[$i]}"): FAILED"; tail -40 "build/fuzz/$(basename "${fuzzers[$i]}").log"; status=1
  fi
done
exit $status
