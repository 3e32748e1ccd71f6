#!/usr/bin/env bash
# Configures (once) and builds the three builds incrementally.
set -euo pipefail
source "$(dirname "$0")/winenv.sh"
cd "$VX_ROOT"
for preset in native win64 win32; do
  dir=$VX_BUILD_ROOT/$preset
  if [ ! -f "$dir/build.ninja" ]; then
    cmake --preset "$preset" -B "$dir" >/dev/null
  fi
  echo "== building $preset"
  cmake --build "$dir" -- -k 0 | grep -Ev '^\[[0-9]+/[0-9]+\] ' || true
  test "${PIPESTATUS[0]}" -eq 0
done
