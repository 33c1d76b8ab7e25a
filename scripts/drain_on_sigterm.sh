#!/usr/bin/env bash
# Starts the server on a free loopback port, sends SIGTERM once it listens, and checks that
# it drains and exits 0. Every wait is on a condition, bounded by a count.
set -euo pipefail
server=$1
work=$(mktemp -d)
pid=
trap '[ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
printf 'port = 0\nguard = off\n' >"$work/server.conf"
"$server" --config "$work/server.conf" >"$work/log" 2>&1 &
pid=$!
for _ in $(seq 500); do grep -q "listening on port" "$work/log" && break; sleep 0.02; done
grep -q "listening on port" "$work/log" || { cat "$work/log"; exit 1; }
kill -TERM "$pid"
rc=0
wait "$pid" || rc=$?
pid=
cat "$work/log"
[ "$rc" -eq 0 ] && grep -q "draining: no new rooms or joins" "$work/log" && grep -q "brimhold-server stopped" "$work/log"
