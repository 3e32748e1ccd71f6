#!/usr/bin/env bash
# CTest's runner for the Windows programs of a build (the cross-compiling emulator):
#   wine-test-run.sh <wine launcher> <program> [arguments...]
# A test program that ends without GoogleTest's closing summary crashed or was killed, and fails
# whatever exit code Wine reports for it: a stack overflow inside window procedures, for one, can
# end the process with 0.
wine=$1
shift
case " $* " in
  *" --gtest_list_tests "*) exec "$wine" "$@" ;;
esac
output=$(mktemp) || exit 1
trap 'rm -f "$output"' EXIT
"$wine" "$@" | tee "$output"
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ] && [ ! -s "$output" ]; then
  # Seen once: a test program ended at once with a failure and printed nothing at all.
  echo "error: $(basename "$1") ended with exit code $status before it printed anything (Wine did not start it, or it died at once)" >&2
fi
if [ "$status" -eq 0 ] && ! grep -q '^\[==========\] .* ran\.' "$output"; then
  echo "error: the program ended without its test summary (it crashed or was killed)" >&2
  exit 1
fi
exit "$status"
