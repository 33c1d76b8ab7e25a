#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test in a normal build; then runs the suites
# over outside input (wire codec, protocol, server, preferences, JSON, data and profile readers)
# again under AddressSanitizer and UndefinedBehaviorSanitizer, and fuzzes the wire decoder and the legacy snapshot reader.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
jobs=$(nproc)

# run_suite DIR TARGET CMAKE-OPTIONS...
run_suite() {
  local dir=$1 target=$2; shift 2
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs" --target "$target"
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure
}

echo "== source format"
./scripts/check-format.sh
echo "== normal build"
run_suite build all -DCMAKE_BUILD_TYPE=Release
echo "== sanitizer build"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite build-asan brimhold_tests -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DBRIMHOLD_SANITIZE=ON -DBRIMHOLD_BENCH=OFF -DBRIMHOLD_INPUT_TESTS_ONLY=ON
echo "== decoder fuzz smoke run"
./scripts/fuzz.sh 20 2>&1 | tail -n 3
echo "== snapshot reader fuzz smoke run"
./scripts/fuzz.sh 20 snapshot 2>&1 | tail -n 3
