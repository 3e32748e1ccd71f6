#!/usr/bin/env bash
# Builds the three builds (native, win64, win32) and runs every test; the last line reads
# "N passed, N failed" and the exit status is non-zero on any failure.
set -uo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh || exit 1
source scripts/winenv.sh
./scripts/build.sh || { echo "0 passed, 1 failed"; exit 1; }
vx_windows_environment

results=$VX_BUILD_ROOT/test-results
rm -rf "$results"; mkdir -p "$results"

run_ctest() {  # run_ctest <build> [ctest options...]
  local build=$1; shift
  echo "== $build tests"
  ctest --test-dir "$VX_BUILD_ROOT/$build" --output-on-failure --output-junit "$results/$build.xml" "$@"
}

run_ctest native -j2
run_ctest win64 -j1
if vx_can_run_i386; then
  run_ctest win32 -j1
else
  echo "== win32 tests: this machine cannot run 32-bit x86 programs; the programs' end-to-end tests ran against their 64-bit builds in win64"
fi

./scripts/fuzz.sh short || echo '<testsuite tests="1" failures="1"/>' > "$results/fuzz.xml"

# The remote control page in Debian's Chromium against the real VistaplexRemote under Wine.
echo "== browser tests"
VX_BUILD_ROOT=$VX_BUILD_ROOT node --test --test-reporter=spec --test-reporter-destination=stdout \
  --test-reporter=junit --test-reporter-destination="$results/browser.xml" tests/browser/remote.test.mjs ||
  [ -s "$results/browser.xml" ] || echo '<testsuite tests="1" failures="1"/>' > "$results/browser.xml"

python3 scripts/summarize_tests.py "$results"
