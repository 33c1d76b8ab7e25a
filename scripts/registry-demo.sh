#!/usr/bin/env bash
# One lobby on one machine: a Redis registry and three brimhold-server processes sharing it
# (ports 5055, 5056, 5057: the regions.conf entries eu, us and asia all reach the same lobby).
# Runs until Ctrl-C, then stops everything.
#   --cluster  the registry is a three-node Redis Cluster (each process starts at another node)
#   --check    starts them, waits until every process shares the lobby, then starts three
#              headless players at once, one on each process, and checks that they all land
#              in one room; stops everything and says so (a self-test)
# Needs a build (build/apps/brimhold-server, build/apps/brimhold) and redis-server
# (scripts/install-deps.sh). Everything listens on 127.0.0.1 only.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
server="${BRIMHOLD_SERVER:-$root/build/apps/brimhold-server}"
game="${BRIMHOLD_GAME:-$root/build/apps/brimhold}"
redis_port="${REDIS_PORT:-6390}"
ports=(5055 5056 5057)
check=false
cluster=false
for arg in "$@"; do
  case "$arg" in
    --check) check=true ;;
    --cluster) cluster=true ;;
    *) echo "usage: $0 [--cluster] [--check]" >&2; exit 2 ;;
  esac
done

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

start_redis() {  # port, more options
  local port="$1"
  shift
  mkdir -p "$work/redis-$port"
  redis-server --port "$port" --bind 127.0.0.1 --dir "$work/redis-$port" --save "" --appendonly no \
    --loglevel warning "$@" >"$work/redis-$port.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do redis-cli -p "$port" ping >/dev/null 2>&1 && return 0; sleep 0.05; done
  echo "redis-server on port $port did not start" >&2
  exit 1
}

urls=()
if $cluster; then
  nodes=("$redis_port" $((redis_port + 1)) $((redis_port + 2)))
  for port in "${nodes[@]}"; do
    start_redis "$port" --cluster-enabled yes --cluster-config-file "nodes-$port.conf"
    urls+=("redis://127.0.0.1:$port")
  done
  redis-cli --cluster create "${nodes[@]/#/127.0.0.1:}" --cluster-replicas 0 --cluster-yes >"$work/cluster.log" 2>&1
  for _ in $(seq 200); do
    redis-cli -p "${nodes[2]}" cluster info | grep -q "cluster_state:ok" && break
    sleep 0.05
  done
  redis-cli -p "${nodes[2]}" cluster info | grep -q "cluster_state:ok" || { cat "$work/cluster.log" >&2; exit 1; }
else
  start_redis "$redis_port"
  urls=("redis://127.0.0.1:$redis_port" "redis://127.0.0.1:$redis_port" "redis://127.0.0.1:$redis_port")
fi

for i in "${!ports[@]}"; do
  port="${ports[$i]}"
  "$server" --port "$port" --registry "${urls[$i]}" --public-address "127.0.0.1:$port" \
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
echo "registry ${urls[*]}; lobby on ports ${ports[*]}"
if ! $check; then
  echo "logs in $work; Ctrl-C stops everything"
  wait
  exit 0
fi
echo "all three processes share the lobby"

[[ -x "$game" ]] || { echo "no game at $game: build first" >&2; exit 1; }
players=()
for i in "${!ports[@]}"; do
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$game" --headless --server "127.0.0.1:${ports[$i]}" \
    --nickname "player$i" --seconds 6 --prefs "$work/prefs-$i.db" --summary "$work/summary-$i.json" \
    >"$work/player-$i.log" 2>&1 &
  players+=($!)
done
for pid in "${players[@]}"; do wait "$pid"; done
rooms=$(for i in "${!ports[@]}"; do grep -o '"room": "[^"]*"' "$work/summary-$i.json" || echo none; done | sort -u)
if [[ $(wc -l <<<"$rooms") -ne 1 || "$rooms" == none ]]; then
  echo "the players did not land in one room:" >&2
  echo "$rooms" >&2
  exit 1
fi
echo "three players started at once on three processes are in one room (${rooms#\"room\": })"
