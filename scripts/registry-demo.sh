#!/usr/bin/env bash
# One lobby on one machine: a Redis registry and three brimhold-server processes sharing it
# (ports 5055, 5056, 5057: the regions.conf entries eu, us and asia all reach the same lobby).
# Runs until Ctrl-C, then stops all four. --check: starts them, waits until every process has
# joined the registry, stops them and says so (a self-test).
# Needs a build (build/apps/brimhold-server) and redis-server (scripts/install-deps.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
server="${BRIMHOLD_SERVER:-$root/build/apps/brimhold-server}"
redis_port="${REDIS_PORT:-6390}"
ports=(5055 5056 5057)
check=false
[[ "${1:-}" == "--check" ]] && check=true

command -v redis-server >/dev/null || { echo "redis-server is missing: run scripts/install-deps.sh" >&2; exit 1; }
[[ -x "$server" ]] || { echo "no server at $server: build first" >&2; exit 1; }

work="$(mktemp -d)"
pids=()
stop() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap stop EXIT

redis-server --port "$redis_port" --bind 127.0.0.1 --dir "$work" --save "" --appendonly no \
  --loglevel warning >"$work/redis.log" 2>&1 &
pids+=($!)
for port in "${ports[@]}"; do
  "$server" --port "$port" --registry "redis://127.0.0.1:$redis_port" --public-address "127.0.0.1:$port" \
    >"$work/server-$port.log" 2>&1 &
  pids+=($!)
done

for port in "${ports[@]}"; do
  for _ in $(seq 100); do
    grep -q "sharing the lobby" "$work/server-$port.log" 2>/dev/null && break
    sleep 0.1
  done
  grep -q "sharing the lobby" "$work/server-$port.log" || { cat "$work/server-$port.log" >&2; exit 1; }
done
echo "registry redis://127.0.0.1:$redis_port; lobby on ports ${ports[*]}"
if $check; then
  echo "all three processes joined the registry"
  exit 0
fi
echo "logs in $work; Ctrl-C stops everything"
wait
