#!/usr/bin/env bash
# Checks the service unit with systemd-analyze verify, run against the built server (the
# unit's ExecStart names where a package installs it). Exit 77 (skipped) without systemd-analyze.
set -euo pipefail
unit=$1 server=$2
command -v systemd-analyze >/dev/null || { echo "systemd-analyze is not installed: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sed "s|/usr/bin/brimhold-server|$server|" "$unit" >"$work/brimhold-server.service"
output=$(systemd-analyze verify --man=no "$work/brimhold-server.service" 2>&1) || { echo "$output"; exit 1; }
# verify also warns about other units on the machine; only this unit's lines count.
if grep "brimhold-server.service" <<<"$output"; then exit 1; fi
echo "brimhold-server.service verified"
