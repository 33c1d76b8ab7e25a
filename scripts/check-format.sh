#!/usr/bin/env bash
# Fails, naming the files, when a C++ source does not follow .clang-format or the naming
# convention (docs/naming.md). With --fix, formats them instead (names are not renamed).
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
status=0
if ! report=$(clang-format --dry-run -Werror "${files[@]}" 2>&1); then
  echo "Not formatted as .clang-format says (scripts/check-format.sh --fix formats them):"
  grep -o '^[^:]*:[0-9]*:[0-9]*: error' <<<"$report" | cut -d: -f1 | sort -u | sed 's/^/  /'
  status=1
fi
# The naming check first proves on its fixture that it still catches names out of convention.
if ! python3 scripts/check_naming.py --self-test; then
  echo "The naming check no longer flags what scripts/naming_fixtures marks as bad."
  status=1
elif ! names=$(python3 scripts/check_naming.py "${files[@]}"); then
  echo "Names out of convention (docs/naming.md):"
  sed 's/^/  /' <<<"$names"
  status=1
fi
exit $status
