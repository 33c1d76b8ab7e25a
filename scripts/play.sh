#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it: in its window on the embedded server
# when there is a display, otherwise it says so (use --headless). Extra arguments go to the game;
# with none, seven bots fill the match.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target brimhold
if [ "$#" -eq 0 ]; then set -- --bots 7; fi
exec ./build/apps/brimhold "$@"
