#!/usr/bin/env bash
# Builds the three builds (native, win64, win32) and runs every test; the last line reads
# "N passed, N failed" and the exit status is non-zero on any failure.
#   ./test.sh                   everything
#   ./test.sh --windows-tests   only the tests under Wine (test.sh runs itself this way, inside
#                               the 32-bit tool where this machine needs it)
set -uo pipefail
cd "$(dirname "$0")"

run_ctest() {  # run_ctest <build> [ctest options...]
  local build=$1; shift
  echo "== $build tests"
  ctest --test-dir "$VX_BUILD_ROOT/$build" --output-on-failure --output-junit "$results/$build.xml" "$@"
}

# The Windows tests; the 32-bit programs' end-to-end cases (label i386) and the win32 build's
# tests where 32-bit Wine runs.
windows_tests() {
  vx_windows_environment
  if ! vx_kernel_runs_i386; then
    run_ctest win64 -j1 -LE i386
  elif vx_can_run_i386; then
    run_ctest win64 -j1
    run_ctest win32 -j1
  else
    echo "error: 32-bit Wine cannot start a program of the prefix here; the 32-bit tests fail"
    echo '<testsuite name="win32 start" tests="1" failures="1"/>' > "$results/win32.xml"
    run_ctest win64 -j1 -LE i386
  fi
}

source scripts/winenv.sh
results=$VX_BUILD_ROOT/test-results
if [ "${1:-}" = --windows-tests ]; then
  windows_tests
  exit 0
fi

./scripts/setup.sh || exit 1
./scripts/build.sh || { echo "0 passed, 1 failed"; exit 1; }
rm -rf "$results"; mkdir -p "$results"

run_ctest native -j2
case $(vx_i386_mode) in
  native) ;;
  emulated) echo "== 32-bit x86 code runs here only emulated: the Windows tests run inside $VX_I386_RUN" ;;
  none) echo "== this machine cannot run 32-bit x86 programs, nor is $VX_I386_RUN usable: the 32-bit programs are only built and inspected, the end-to-end tests run against their 64-bit builds" ;;
esac
vx_start_x  # the X server starts outside the 32-bit tool; everything of Wine inside it
vx_in_i386_session ./test.sh --windows-tests
[ -f "$results/win64.xml" ] || echo '<testsuite name="windows" tests="1" failures="1"/>' > "$results/windows.xml"

./scripts/fuzz.sh short || echo '<testsuite tests="1" failures="1"/>' > "$results/fuzz.xml"

# The remote control page in Debian's Chromium, its OSC endpoint and the Companion module
# against the real VistaplexRemote under Wine.
echo "== browser, OSC and Companion module tests"
# Like every Wine program here, the host and the remote start inside the 32-bit tool where needed.
vx_in_i386_session env VX_BUILD_ROOT="$VX_BUILD_ROOT" node --test --test-reporter=tap --test-reporter-destination=stdout \
  --test-reporter=junit --test-reporter-destination="$results/browser.xml" tests/browser/remote.test.mjs tests/browser/liveview.test.mjs tests/browser/osc.test.mjs \
  integrations/companion/test/logic.test.js integrations/companion/test/remote.test.js ||
  [ -s "$results/browser.xml" ] || echo '<testsuite tests="1" failures="1"/>' > "$results/browser.xml"

python3 scripts/summarize_tests.py "$results"
