#!/usr/bin/env bash
# Runs the native fuzz targets: "short" for a bounded run inside ./test.sh, "long" for minutes each.
set -euo pipefail
source "$(dirname "$0")/winenv.sh"
mode=${1:-short}
seconds=$([ "$mode" = long ] && echo "${VX_FUZZ_SECONDS:-600}" || echo 20)
shopt -s nullglob
targets=("$VX_BUILD_ROOT"/native/fuzz/fuzz_*)
for target in "${targets[@]}"; do
  name=$(basename "$target")
  corpus=$VX_BUILD_ROOT/fuzz-corpus/$name
  mkdir -p "$corpus"
  echo "== $name ($seconds s)"
  "$target" -max_total_time="$seconds" -print_final_stats=0 "$corpus" "$VX_ROOT/fuzz/seeds/${name#fuzz_}" >/dev/null 2>"$corpus.log" \
    || { tail -40 "$corpus.log"; exit 1; }
done
