#!/usr/bin/env bash
# Builds a libFuzzer target with clang and runs it for a number of seconds (default 60),
# starting from its seeds in fuzz/corpus/<corpus>. The target is the wire decoder (decode,
# the default) or the legacy snapshot reader (snapshot). New inputs the fuzzer finds go to
# build-fuzz/corpus/<corpus>, not into the tree; a crash leaves its input in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
corpus=${2:-decode}
case "$corpus" in
  decode) max_len=8192 ;;
  snapshot) max_len=16384 ;;
  *) echo "unknown fuzz target: $corpus (decode or snapshot)" >&2; exit 2 ;;
esac
target=${corpus}_fuzz
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DBRIMHOLD_FUZZ=ON -DBRIMHOLD_BENCH=OFF >/dev/null
ninja -C build-fuzz "$target"

work=build-fuzz/corpus/$corpus
mkdir -p "$work"
cp -n fuzz/corpus/"$corpus"/* "$work"/
cd build-fuzz
# A single allocation over 16 MB would mean the reader trusted a count it should not have.
./fuzz/"$target" -max_total_time="$seconds" -max_len="$max_len" -malloc_limit_mb=16 \
  -rss_limit_mb=2048 -print_final_stats=1 corpus/"$corpus"
