#!/usr/bin/env bash
# Builds the wire decoder's libFuzzer target with clang and runs it for a number of seconds
# (default 60), starting from the seeds in fuzz/corpus/decode. New inputs the fuzzer finds go
# to build-fuzz/corpus/decode, not into the tree; a crash leaves its input in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DBRIMHOLD_FUZZ=ON -DBRIMHOLD_BENCH=OFF >/dev/null
ninja -C build-fuzz decode_fuzz

work=build-fuzz/corpus/decode
mkdir -p "$work"
cp -n fuzz/corpus/decode/* "$work"/
cd build-fuzz
# A single allocation over 16 MB would mean the decoder trusted a count it should not have.
./fuzz/decode_fuzz -max_total_time="$seconds" -max_len=8192 -malloc_limit_mb=16 \
  -rss_limit_mb=2048 -print_final_stats=1 corpus/decode
