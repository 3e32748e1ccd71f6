#!/usr/bin/env bash
# Configures (once) and builds the three builds incrementally; fails when any build fails.
set -uo pipefail
source "$(dirname "$0")/winenv.sh"
cd "$VX_ROOT"
status=0
for preset in native win64 win32; do
  dir=$VX_BUILD_ROOT/$preset
  if [ ! -f "$dir/build.ninja" ]; then
    cmake --preset "$preset" -B "$dir" >/dev/null || { status=1; continue; }
  fi
  echo "== building $preset"
  log=$dir/build.log
  if ! cmake --build "$dir" -- -k 0 >"$log" 2>&1; then
    grep -E 'error|FAILED' "$log" | head -40
    status=1
  fi
done
exit $status
