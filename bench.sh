#!/usr/bin/env bash
# Builds the benchmarks, runs them one after another and prints every ratio with its goal.
# Each ratio is measured side by side in one run (interleaved, median of several runs), so it
# does not depend on how fast this machine is; the table says whether the goal was reached.
#   ./bench.sh            all benchmarks
#   ./bench.sh guard      only those whose program name contains "guard"
set -uo pipefail
cd "$(dirname "$0")"
source scripts/winenv.sh
filter=${1:-}

build() {  # build <preset> <targets...>
  local preset=$1; shift
  local dir=$VX_BUILD_ROOT/$preset
  [ -f "$dir/build.ninja" ] || cmake --preset "$preset" -B "$dir" >/dev/null || return 1
  local available=()
  for target in "$@"; do
    ninja -C "$dir" -t targets all 2>/dev/null | grep -q "^$target:" && available+=("$target")
  done
  [ ${#available[@]} -eq 0 ] || cmake --build "$dir" --target "${available[@]}" >/dev/null
}

native_benches=(bench_catalogue_parse)
windows_benches=(bench_guard bench_pulse bench_library_load bench_controller bench_remote bench_addin)
build native "${native_benches[@]}" || { echo "native build failed"; exit 1; }
build win64 "${windows_benches[@]}" || { echo "win64 build failed"; exit 1; }
vx_windows_environment

results=$(mktemp)
trap 'rm -f "$results"' EXIT
run() {  # run <label> <command...>
  echo "== $1"
  "${@:2}" 2>&1 | tee -a "$results" | grep -v '^RATIO|' || true
}
for bench in "${native_benches[@]}"; do
  exe=$VX_BUILD_ROOT/native/bench/l10n/$bench
  [[ -x $exe && $bench == *$filter* ]] && run "$bench" "$exe" --benchmark_min_time=0.2
done
for bench in "${windows_benches[@]}"; do
  exe=$VX_BUILD_ROOT/win64/bin/$bench.exe
  [[ -f $exe && $bench == *$filter* ]] && run "$bench" bash -c "cd '$VX_BUILD_ROOT/win64/bin' && '$VX_WINE64' '$bench.exe'"
done
# Benchmarks that drive the programs from Node (OSC needs an independent peer: the npm osc package).
for bench in bench/remote/osc-bench.mjs; do
  [[ $bench == *$filter* ]] && run "$(basename "$bench")" node "$bench"
done

echo
python3 - "$results" <<'PY'
import re, sys
rows = [line.rstrip("\n").split("|")[1:] for line in open(sys.argv[1], encoding="utf-8", errors="replace")
        if line.startswith("RATIO|")]
def met(value, goal):
    m = re.match(r"([<>]=)\s*([\d.]+)", goal)
    try:
        v = float(value)
    except ValueError:
        return "-"
    if not m:
        return "-"
    return "yes" if (v <= float(m.group(2)) if m.group(1) == "<=" else v >= float(m.group(2))) else "NO"
width = max([len(r[0]) for r in rows] + [6])
print(f"{'figure':<{width}}  {'ratio':>8}  {'goal':>8}  met")
for what, value, goal in rows:
    print(f"{what:<{width}}  {value:>8}  {goal:>8}  {met(value, goal)}")
PY
